#include "platform/analytics/analytics_sink.h"

#include "platform/core/log.h"
#include "platform/core/engine.h"

#include <nlohmann/json.hpp>

namespace patrol {

AnalyticsSink::AnalyticsSink() = default;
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
    std::vector<nlohmann::json> taken;
    taken.swap(records_);
    return nlohmann::json(std::move(taken));
}

void AnalyticsSink::Submit(nlohmann::json record)
{
    records_.push_back(record);
    if (initialized_)
        Deliver(record);
    else
        undelivered_.push_back(std::move(record));
}

void AnalyticsSink::MarkInitialized()
{
    if (initialized_) return;
    initialized_ = true;
    for (const auto& r : undelivered_) Deliver(r);
    undelivered_.clear();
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
