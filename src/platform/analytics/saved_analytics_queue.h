// The analytics queue as one JSON text, for storage that keeps texts (a web page's localStorage).
#pragma once

#include <memory>
#include <string>

#include "platform/analytics/memory_analytics_store.h"

namespace platform {

// {"install_id":"…","next_seq":N,"counters":{"dropped":…,"expired":…,"rejected":…,"resets":…},
//  "events":[{"id","seq","session","name","params","created_at"}, …]}, events oldest first.
std::string SavedAnalyticsQueueJson(AnalyticsStore& store);

// The queue read back from `saved`. A text that is not such a queue (damaged, or from another
// version of the page) gives none; "" gives an empty queue.
std::unique_ptr<MemoryAnalyticsStore> ReadSavedAnalyticsQueue(const std::string& saved);

}  // namespace platform
