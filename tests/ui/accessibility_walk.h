#pragma once

// What a screen reader finds under a window: the name and the description of every node of its
// accessibility tree.

#include <QAccessible>
#include <QList>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <utility>

namespace vantelio::testing {

class AccessibilityWalk {
  public:
    explicit AccessibilityWalk(QWidget* window) {
        const std::function<void(QAccessibleInterface*, int)> walk = [&](QAccessibleInterface* node,
                                                                         int depth) {
            if (node == nullptr || depth > 12) {
                return;
            }
            m_nodes.append({node->text(QAccessible::Name), node->text(QAccessible::Description)});
            for (int k = 0; k < node->childCount(); ++k) {
                walk(node->child(k), depth + 1);
            }
        };
        walk(QAccessible::queryAccessibleInterface(window), 0);
    }
    // A node of this name whose description holds the figure.
    bool described(const QString& name, const QString& figure) const {
        return std::any_of(m_nodes.begin(), m_nodes.end(), [&](const auto& node) {
            return node.first == name && node.second.contains(figure);
        });
    }
    bool named(const QString& name) const {
        return std::any_of(m_nodes.begin(), m_nodes.end(),
                           [&](const auto& node) { return node.first == name; });
    }

  private:
    QList<std::pair<QString, QString>> m_nodes;
};

}  // namespace vantelio::testing
