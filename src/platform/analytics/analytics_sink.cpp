#include "platform/analytics/analytics_sink.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace patrol {

AnalyticsSink::AnalyticsSink() : records_(kMaxRecords), undelivered_(kMaxUndelivered) {}
AnalyticsSink::~AnalyticsSink() = default;

AnalyticsSink& AnalyticsSink::Install(Engine& engine)
{
    if (auto* s = engine.GetSystem<AnalyticsSink>()) return *s;
    return engine.AddSystem(std::make_unique<AnalyticsSink>());
}

AnalyticsSink& AnalyticsSink::Current()
{
    return Install(Engine::Current());
}

void AnalyticsSink::SetOutputFile(std::filesystem::path file)
{
    out_.close();
    file_ = std::move(file);
}

nlohmann::json AnalyticsSink::DrainRecords()
{
    return nlohmann::json(records_.Take());
}

void AnalyticsSink::Submit(nlohmann::json record)
{
    if (records_.Push(record))
        Log::Write(
            fmt::format("Analytics: more than {} events not read back; the oldest are dropped", kMaxRecords));
    if (initialized_) {
        Deliver(record);
    } else if (optedOut_) {
        return;
    } else if (undelivered_.Push(std::move(record))) {
        Log::Write(
            fmt::format("Analytics: more than {} events wait for initialisation; the oldest are dropped",
                        kMaxUndelivered));
    }
}

void AnalyticsSink::MarkInitialized()
{
    optedOut_ = false;
    if (initialized_) return;
    initialized_ = true;
    for (const auto& r : undelivered_.Take()) Deliver(r);
}

void AnalyticsSink::MarkOptedOut()
{
    initialized_ = false;
    optedOut_ = true;
    undelivered_.Clear();
}

void AnalyticsSink::Deliver(const nlohmann::json& record)
{
    if (file_.empty()) return;
    if (!out_.is_open()) {
        out_.open(file_, std::ios::app);
        if (!out_) {
            Log::Write("Analytics: cannot write " + file_.string());
            file_.clear();
            return;
        }
    }
    out_ << record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out_.flush();
}

} // namespace patrol
