/*
 * Turns a project into indented JSON and back. Both directions take their keys from the same
 * tables, so a field's position in its array decides its name in the file. Writing cannot fail;
 * reading first checks size, syntax, format and version, each with its own early return, then goes
 * through the blocks with a Reader that remembers the first error. Later steps may run on
 * placeholder values after an error, because the half-filled project is dropped at the end and the
 * error's sentence is returned instead.
 */
#include "app/project_file.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <algorithm>
#include <cmath>

namespace vantelio {
namespace {

// Written by ProjectJson and compared by ReadProject: with another value here, the files already
// saved would be refused as not being projects.
const QString kFormat = QStringLiteral("vantelio-project");

// The keys of the fields, in their blocks' order: the file's own names, which stay whatever the
// windows call the fields.
const std::array<const char*, kDesignFieldCount> kDesignKeys{"E", "D", "f", "onTimeShare", "level", "R"};
// Used for the verification block and also for the run and the references of the waveforms, so a
// changed key alters three places in the file.
const std::array<const char*, kVerificationFieldCount> kVerificationKeys{"E", "D", "f",  "R", "Rs",
                                                                         "C", "N", "NP", "NI"};
// The position here is the numeric value of SweptValue: the writer indexes with the cast enum and
// the reader casts the index back. The order must follow the enum, or a saved curve opens on
// another parameter.
const std::array<const char*, 6> kSweptKeys{"C", "R", "Rs", "f", "D", "N"};
// The position is the index in the parts' series flags: "E24" stands for series[2].
const std::array<const char*, 6> kSeriesKeys{"E6", "E12", "E24", "E48", "E96", "E192"};

// The counterpart of Reader::texts, which expects every one of these keys to be there, even where
// the text is empty.
QJsonObject TextsObject(const VerificationTexts& texts) {
    QJsonObject object;
    for (std::size_t k = 0; k < texts.size(); ++k) {
        object.insert(QLatin1String(kVerificationKeys[k]), texts[k]);
    }
    return object;
}

// An unset value becomes an explicit null rather than being left out, so that the cursors keep
// their places: with only B set, the array is [null, B]. Reader::optionalNumber turns the null
// back into an unset value.
QJsonValue Optional(const std::optional<double>& value) {
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

// A reading that stops at the first thing wrong, with the sentence that says what.
class Reader {
  public:
    // An empty string means that nothing has failed, so every message given to fail() must have
    // some text.
    const QString& error() const { return m_error; }
    bool failed() const { return !m_error.isEmpty(); }

    // With required false, a missing key gives an empty object and no error; a key that is present
    // with another type fails either way.
    QJsonObject object(const QJsonObject& in, const char* key, bool required = true) {
        const QJsonValue value = in.value(QLatin1String(key));
        if (value.isUndefined() && !required) {
            return {};
        }
        // An undefined value is not an object either, so a missing required block gets this same
        // sentence.
        if (!value.isObject()) {
            fail(QStringLiteral("\"%1\" non è un oggetto").arg(QLatin1String(key)));
            return {};
        }
        return value.toObject();
    }
    // The empty string returned on failure cannot be told from a text that is really empty, so
    // callers go by failed() and not by the result.
    QString text(const QJsonObject& in, const char* key) {
        const QJsonValue value = in.value(QLatin1String(key));
        if (!value.isString()) {
            fail(QStringLiteral("\"%1\" non è un testo").arg(QLatin1String(key)));
            return {};
        }
        const QString text = value.toString();
        // The limit itself is allowed: 1000 UTF-16 units pass and 1001 are refused.
        if (text.size() > kMaxProjectTextLength) {
            fail(QStringLiteral("il testo di \"%1\" è troppo lungo (%2 caratteri, al massimo %3)")
                     .arg(QLatin1String(key))
                     .arg(text.size())
                     .arg(kMaxProjectTextLength));
            return {};
        }
        return text;
    }
    // The 0 returned on failure only fills the place; the recorded error keeps it from reaching
    // the caller of ReadProject.
    double number(const QJsonObject& in, const char* key) {
        const QJsonValue value = in.value(QLatin1String(key));
        if (!value.isDouble() || !std::isfinite(value.toDouble())) {
            fail(QStringLiteral("\"%1\" non è un numero").arg(QLatin1String(key)));
            return 0;
        }
        return value.toDouble();
    }
    // Strict about the type: a 0, a 1 or the text "true" is refused, where toBool alone would
    // quietly give false.
    bool flag(const QJsonObject& in, const char* key) {
        const QJsonValue value = in.value(QLatin1String(key));
        if (!value.isBool()) {
            fail(QStringLiteral("\"%1\" non è vero o falso").arg(QLatin1String(key)));
            return false;
        }
        return value.toBool();
    }
    // Takes the value and not a key, since the cursors are elements of an array; what names the
    // value in the message. Only an explicit null counts as unset, and an undefined value fails.
    std::optional<double> optionalNumber(const QJsonValue& value, const char* what) {
        if (value.isNull()) {
            return std::nullopt;
        }
        if (!value.isDouble() || !std::isfinite(value.toDouble())) {
            fail(QStringLiteral("%1 non è un numero").arg(QLatin1String(what)));
            return std::nullopt;
        }
        return value.toDouble();
    }
    // Stops at the first bad text, so after an error the remaining entries stay empty. An object
    // that object() failed to read may be passed in: the loop then does not start.
    VerificationTexts texts(const QJsonObject& in) {
        VerificationTexts texts;
        for (std::size_t k = 0; k < texts.size() && !failed(); ++k) {
            texts[k] = text(in, kVerificationKeys[k]);
        }
        return texts;
    }
    // Only the first message is kept. When a block is missing, the readings inside it fail too,
    // and their messages must not replace the one that names the block.
    void fail(const QString& what) {
        if (m_error.isEmpty()) {
            m_error = what;
        }
    }

  private:
    QString m_error;
};

}  // namespace

// The optional blocks (goal, waveforms, curve) are left out entirely when unset, and ReadProject
// takes a missing key to mean just that. The other blocks are written every time.
QByteArray ProjectJson(const Project& project) {
    const SessionFields& fields = project.fields;
    QJsonObject design;
    for (std::size_t k = 0; k < kDesignFieldCount; ++k) {
        design.insert(QLatin1String(kDesignKeys[k]), fields.design[k]);
    }
    QJsonObject verification;
    // Each verification field is an object of its own, since its blue flag has to be kept beside
    // the text; a design field is a bare text.
    for (std::size_t k = 0; k < kVerificationFieldCount; ++k) {
        verification.insert(QLatin1String(kVerificationKeys[k]),
                            QJsonObject{{QStringLiteral("text"), fields.verification[k].text},
                                        {QStringLiteral("written"), fields.verification[k].blue}});
    }
    QJsonObject root{{QStringLiteral("format"), kFormat},
                     {QStringLiteral("version"), kProjectVersion},
                     {QStringLiteral("design"), design},
                     {QStringLiteral("verification"), verification},
                     {QStringLiteral("designResult"), fields.designResult}};
    // The stale flag goes inside the goal's object, so without a goal it is not saved and opens
    // with its default.
    if (const std::optional<DesignTarget>& goal = fields.goal) {
        root.insert(QStringLiteral("goal"), QJsonObject{{QStringLiteral("E"), goal->E},
                                                        {QStringLiteral("D"), goal->D},
                                                        {QStringLiteral("f"), goal->f},
                                                        {QStringLiteral("R"), goal->R},
                                                        {QStringLiteral("C"), goal->C},
                                                        {QStringLiteral("onTimeShare"), goal->onTimeShare},
                                                        {QStringLiteral("level"), goal->levelPercent},
                                                        {QStringLiteral("edited"), fields.goalStale}});
    }
    if (const std::optional<ProjectWaveforms>& waveforms = project.waveforms) {
        QJsonArray references;
        // The references keep their order in the array, and the reader appends them in that same
        // order.
        for (const VerificationTexts& reference : waveforms->references) {
            references.append(TextsObject(reference));
        }
        root.insert(
            QStringLiteral("waveforms"),
            QJsonObject{{QStringLiteral("run"), TextsObject(waveforms->run)},
                        {QStringLiteral("threshold"), waveforms->threshold},
                        {QStringLiteral("view"), QJsonArray{waveforms->view.from, waveforms->view.to}},
                        {QStringLiteral("cursors"),
                         QJsonArray{Optional(waveforms->cursors[0]), Optional(waveforms->cursors[1])}},
                        {QStringLiteral("references"), references},
                        {QStringLiteral("exactCurve"), waveforms->exactCurve}});
    }
    if (const std::optional<ProjectCurve>& curve = project.curve) {
        root.insert(QStringLiteral("curve"),
                    QJsonObject{{QStringLiteral("parameter"),
                                 QLatin1String(kSweptKeys[static_cast<std::size_t>(curve->value)])},
                                {QStringLiteral("from"), curve->from},
                                {QStringLiteral("to"), curve->to},
                                {QStringLiteral("points"), curve->points},
                                {QStringLiteral("scale"), curve->scale == SweepScale::Logarithmic
                                                              ? QStringLiteral("logarithmic")
                                                              : QStringLiteral("linear")}});
    }
    // The chosen series are saved by name: flags set at 0 and 2 give ["E6", "E24"]. With none
    // chosen an empty array is still written, because the reader refuses a parts block without
    // one.
    QJsonArray series;
    for (std::size_t k = 0; k < project.parts.series.size(); ++k) {
        if (project.parts.series[k]) {
            series.append(QLatin1String(kSeriesKeys[k]));
        }
    }
    // The tolerances are stored by position, 0 for C, 1 for R and 2 for Rs, and the reader fills
    // its array in the same order.
    root.insert(QStringLiteral("parts"),
                QJsonObject{{QStringLiteral("series"), series},
                            {QStringLiteral("toleranceC"), project.parts.tolerances[0]},
                            {QStringLiteral("toleranceR"), project.parts.tolerances[1]},
                            {QStringLiteral("toleranceRs"), project.parts.tolerances[2]},
                            {QStringLiteral("normal"), project.parts.normal},
                            {QStringLiteral("draws"), project.parts.draws},
                            {QStringLiteral("seed"), project.parts.seed}});
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// The order of the checks matters: each one relies on those before it, and the version is judged
// before any field, so that a newer file is reported as newer and not as having a wrong field.
std::variant<Project, QString> ReadProject(const QByteArray& bytes) {
    // Checked before parsing, so that an oversized file costs no parse. Exactly 1048576 bytes are
    // still accepted.
    if (bytes.size() > kMaxProjectBytes) {
        return QStringLiteral("il file è troppo grande per un progetto (più di %1 byte)")
            .arg(kMaxProjectBytes);
    }
    // Bytes of white space alone count as empty too; the parser would otherwise report them as a
    // syntax error.
    if (bytes.trimmed().isEmpty()) {
        return QStringLiteral("il file è vuoto");
    }
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parse);
    if (parse.error != QJsonParseError::NoError) {
        return QStringLiteral("il file non è un progetto leggibile (errore al carattere %1: %2)")
            .arg(parse.offset)
            .arg(parse.errorString());
    }
    const QJsonObject root = document.object();
    // Valid JSON may also be an array; object() is then empty. A format that is missing or not a
    // text reads as an empty string, which differs from kFormat.
    if (!document.isObject() || root.value(QStringLiteral("format")).toString() != kFormat) {
        return QStringLiteral("il file non è un progetto di Vantelio");
    }
    const QJsonValue version = root.value(QStringLiteral("version"));
    // Only whole numbers from 1 up pass: 0, 1.5 and the text "2" are all refused here.
    if (!version.isDouble() || version.toDouble() != std::floor(version.toDouble()) ||
        version.toDouble() < 1) {
        return QStringLiteral("la versione del progetto non è leggibile");
    }
    // Compared as a double, so a huge version number is not first squeezed into an int. With
    // kProjectVersion at 2, version 3 stops here, while 1 and 2 go on.
    if (version.toDouble() > kProjectVersion) {
        return QStringLiteral(
                   "il progetto è della versione %1, più recente di quella che questo programma legge (%2): "
                   "aggiorna Vantelio")
            .arg(version.toDouble())
            .arg(kProjectVersion);
    }

    Reader read;
    Project project;
    SessionFields& fields = project.fields;
    const QJsonObject design = read.object(root, "design");
    // The loop ends at the first error, so the fields after it keep their defaults.
    for (std::size_t k = 0; k < kDesignFieldCount && !read.failed(); ++k) {
        fields.design[k] = read.text(design, kDesignKeys[k]);
    }
    const QJsonObject verification = read.object(root, "verification");
    for (std::size_t k = 0; k < kVerificationFieldCount && !read.failed(); ++k) {
        const QJsonObject entry = read.object(verification, kVerificationKeys[k]);
        if (!read.failed()) {
            // A braced list is evaluated from left to right, so when both values are wrong the
            // message is the text's.
            fields.verification[k] = {read.text(entry, "text"), read.flag(entry, "written")};
        }
    }
    if (!read.failed()) {
        fields.designResult = read.text(root, "designResult");
    }
    // No goal in the file leaves the optional empty. When the block is there, all its keys are
    // required.
    if (root.contains(QStringLiteral("goal")) && !read.failed()) {
        const QJsonObject goal = read.object(root, "goal");
        DesignTarget target;
        // These readings need no check between them: after a failure the rest return placeholders
        // and the first message stands.
        target.E = read.number(goal, "E");
        target.D = read.number(goal, "D");
        target.f = read.number(goal, "f");
        target.R = read.number(goal, "R");
        target.C = read.number(goal, "C");
        target.onTimeShare = read.number(goal, "onTimeShare");
        target.levelPercent = read.number(goal, "level");
        fields.goalStale = read.flag(goal, "edited");
        fields.goal = target;
    }
    if (root.contains(QStringLiteral("waveforms")) && !read.failed()) {
        const QJsonObject shown = read.object(root, "waveforms");
        ProjectWaveforms waveforms;
        waveforms.run = read.texts(read.object(shown, "run"));
        if (!read.failed()) {
            waveforms.threshold = read.number(shown, "threshold");
        }
        // toArray gives an empty array for a missing key or another type, so the size checks below
        // catch those cases too.
        const QJsonArray view = shown.value(QStringLiteral("view")).toArray();
        const QJsonArray cursors = shown.value(QStringLiteral("cursors")).toArray();
        // The bounds must satisfy 0 <= from < to <= 100: [0, 100] and [20, 35] pass, while [25,
        // 25] is refused as an empty stretch and [40, 30] as reversed.
        if (!read.failed() && (view.size() != 2 || !view[0].isDouble() || !view[1].isDouble() ||
                               !(view[0].toDouble() >= 0 && view[0].toDouble() < view[1].toDouble() &&
                                 view[1].toDouble() <= 100))) {
            read.fail(QStringLiteral("\"view\" non è una parte dell'asse dei tempi"));
        } else if (!read.failed()) {
            waveforms.view = {view[0].toDouble(), view[1].toDouble()};
        }
        // The size is settled before the elements are read; either of the two may be null.
        if (!read.failed() && cursors.size() != 2) {
            read.fail(QStringLiteral("\"cursors\" non sono due"));
        } else if (!read.failed()) {
            waveforms.cursors = {read.optionalNumber(cursors[0], "il cursore A"),
                                 read.optionalNumber(cursors[1], "il cursore B")};
        }
        const QJsonValue references = shown.value(QStringLiteral("references"));
        // The key is required even with no references: an empty array passes, a missing one does
        // not. The count is checked before any reference is read.
        if (!read.failed() && (!references.isArray() || references.toArray().size() > kMaxReferences)) {
            read.fail(QStringLiteral("\"references\" non sono un elenco di al massimo %1 corse")
                          .arg(kMaxReferences));
        }
        for (const QJsonValue& reference : references.toArray()) {
            if (read.failed()) {
                break;
            }
            // Checked here and not through object(), which looks a value up by its key, and an
            // array element has none.
            if (!reference.isObject()) {
                read.fail(QStringLiteral("un riferimento non è un oggetto"));
                break;
            }
            waveforms.references.push_back(read.texts(reference.toObject()));
        }
        if (!read.failed()) {
            waveforms.exactCurve = read.flag(shown, "exactCurve");
        }
        project.waveforms = waveforms;
    }
    if (root.contains(QStringLiteral("curve")) && !read.failed()) {
        const QJsonObject curve = read.object(root, "curve");
        ProjectCurve question;
        const QString parameter = read.text(curve, "parameter");
        // Compared exactly, upper and lower case included. "Rs" is found at position 2, which
        // becomes the SweptValue of number 2.
        const auto known = std::find_if(kSweptKeys.begin(), kSweptKeys.end(),
                                        [&](const char* key) { return parameter == QLatin1String(key); });
        if (!read.failed() && known == kSweptKeys.end()) {
            read.fail(QStringLiteral("\"parameter\" non è uno dei parametri della curva"));
        } else {
            question.value = static_cast<SweptValue>(known - kSweptKeys.begin());
        }
        // The range and the points stay texts: whether they make a usable range is not checked
        // here.
        question.from = read.text(curve, "from");
        question.to = read.text(curve, "to");
        question.points = read.text(curve, "points");
        const QString scale = read.text(curve, "scale");
        if (!read.failed() && scale != QStringLiteral("linear") && scale != QStringLiteral("logarithmic")) {
            read.fail(QStringLiteral("\"scale\" non è né linear né logarithmic"));
        }
        // Any text but "logarithmic" falls to linear, which is sound only because the check above
        // has recorded an error for everything but the two names.
        question.scale =
            scale == QStringLiteral("logarithmic") ? SweepScale::Logarithmic : SweepScale::Linear;
        project.curve = question;
    }
    // Files of version 1 have no such block, and the defaults of PartsChoice then stay as they
    // are.
    if (root.contains(QStringLiteral("parts")) && !read.failed()) {
        const QJsonObject parts = read.object(root, "parts");
        const QJsonValue series = parts.value(QStringLiteral("series"));
        if (!series.isArray()) {
            read.fail(QStringLiteral("\"series\" non è un elenco"));
        }
        // Clears the default choice first, so that the result is exactly the series named: an
        // empty list leaves none chosen. A name given twice just sets its flag again.
        project.parts.series.fill(false);
        for (const QJsonValue& name : series.toArray()) {
            // An element that is not a text reads as an empty string, matches no key and is
            // refused like an unknown name.
            const auto known = std::find_if(kSeriesKeys.begin(), kSeriesKeys.end(), [&](const char* key) {
                return name.toString() == QLatin1String(key);
            });
            if (known == kSeriesKeys.end()) {
                read.fail(QStringLiteral("\"series\" nomina una serie che non esiste"));
                break;
            }
            project.parts.series[static_cast<std::size_t>(known - kSeriesKeys.begin())] = true;
        }
        project.parts.tolerances = {read.text(parts, "toleranceC"), read.text(parts, "toleranceR"),
                                    read.text(parts, "toleranceRs")};
        project.parts.normal = read.flag(parts, "normal");
        project.parts.draws = read.text(parts, "draws");
        project.parts.seed = read.text(parts, "seed");
    }
    // The one place where the errors recorded since the Reader was made turn into a refusal; a
    // block added to the format must be read above it.
    if (read.failed()) {
        return QStringLiteral("il progetto non è valido: ") + read.error();
    }
    return project;
}

}  // namespace vantelio
