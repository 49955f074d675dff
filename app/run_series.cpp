/*
 * Chains runs through one RunService: start launches the first circuit, ended stores each
 * completed record and queues startNext, and finish closes the series with the signal. Between
 * runs control goes back to the event loop, so the object's thread must run one. The service
 * pointer doubles as the mark of a series in progress.
 */
#include "app/run_series.h"

#include "app/run_service.h"

namespace vantelio {

RunSeries::RunSeries(MemoryBudget& budget, std::uint64_t referenceBytes, QObject* parent)
    : QObject(parent), m_budget(budget), m_referenceBytes(referenceBytes) {}

RunSeries::~RunSeries() = default;  // the service stops its run and waits for it

bool RunSeries::start(std::vector<Circuit> circuits) {
    // A series in progress is left untouched, and an empty list is refused because front() below
    // needs an element.
    if (m_service || circuits.empty()) {
        return false;
    }
    m_circuits = std::move(circuits);
    m_runs.clear();
    m_cancelled = false;
    m_service = std::make_unique<RunService>(m_budget);
    connect(m_service.get(), &RunService::ended, this, &RunSeries::ended);
    const Circuit& first = m_circuits.front();
    if (!m_service->start(first.circuit, {}, m_referenceBytes, first.texts)) {
        m_service.reset();
        return false;
    }
    return true;
}

void RunSeries::cancel() {
    if (m_service) {
        m_cancelled = true;
        m_service->cancel();
    }
}

void RunSeries::startNext() {
    // A cancel that came between two runs found none to stop; the flag catches it here.
    if (m_cancelled) {
        finish(false, SimulationOutcome{SimulationStatus::Cancelled});
        return;
    }
    // The count of stored records is the next index: after two runs, circuit 2.
    const Circuit& next = m_circuits[m_runs.size()];
    if (!m_service->start(next.circuit, {}, m_referenceBytes, next.texts)) {
        finish(false, SimulationOutcome{SimulationStatus::Cancelled});
    }
}

void RunSeries::ended(const SimulationOutcome& outcome) {
    if (outcome.status != SimulationStatus::Completed) {
        finish(false, outcome);
        return;
    }
    m_runs.push_back(m_service->takeRun());
    if (m_runs.size() < m_circuits.size()) {
        // Started once this signal has returned: the service is still ending the last run.
        QMetaObject::invokeMethod(this, &RunSeries::startNext, Qt::QueuedConnection);
        return;
    }
    finish(true, outcome);
}

void RunSeries::finish(bool completed, const SimulationOutcome& failed) {
    // The service may be inside its signal: it goes once that has returned.
    m_service.release()->deleteLater();
    // The records move to a local and the service is let go before the signal, so a slot may start
    // a new series, which clears m_runs.
    std::vector<RunRecord> runs;
    if (completed) {
        runs.swap(m_runs);
    }
    m_runs.clear();
    emit finished(completed, runs, failed);
}

}  // namespace vantelio
