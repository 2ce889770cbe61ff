// Loading libcurl on first use.
#include "platform/analytics/curl_library.h"

#include <dlfcn.h>

#include <mutex>

namespace platform {
namespace {

// Opens libcurl at run time, looks up the functions the transport calls and initialises the
// library. Load does this work and records the first problem as text; Get runs it once and gives
// every caller the same table or the same error. A non-empty error is the only mark of failure, so
// it is tested before the table is handed out.
constexpr const char* kLibraryName = "libcurl.so.4";

// When error is set, the table may be partly filled or all null and must not be used.
struct Loaded {
  CurlLibrary library{};
  std::string error;  // empty when loaded
};

// The pointer type is deduced from the CurlLibrary field, so each looked-up address is cast to
// that function's own signature.
template <typename Function>
bool Resolve(void* handle, const char* name, Function& function, std::string& error) {
  function = reinterpret_cast<Function>(dlsym(handle, name));
  if (function == nullptr && error.empty())
    error = std::string(kLibraryName) + " has no " + name + "; install libcurl 7.68 or later (libcurl4)";
  return function != nullptr;
}

Loaded Load() {
  Loaded loaded;
  // RTLD_NOW binds the library's symbols at once, so an unmet dependency fails here and not in the
  // middle of a send. RTLD_LOCAL keeps its symbols from resolving those of libraries loaded later.
  void* handle = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    // Read once into a variable, because dlerror clears its message when called and may return
    // null.
    const char* why = dlerror();
    loaded.error = std::string("cannot load ") + kLibraryName + " (" + (why ? why : "not found") +
                   "); install libcurl4 to send analytics";
    return loaded;
  }
  CurlLibrary& curl = loaded.library;
  std::string& error = loaded.error;
  // The chain stops at the first missing function, so the error names that one and the later
  // pointers stay null. global_init is called only when the whole chain succeeded.
  const bool complete = Resolve(handle, "curl_global_init", curl.global_init, error) &&
                        Resolve(handle, "curl_easy_init", curl.easy_init, error) &&
                        Resolve(handle, "curl_easy_setopt", curl.easy_setopt, error) &&
                        Resolve(handle, "curl_easy_getinfo", curl.easy_getinfo, error) &&
                        Resolve(handle, "curl_easy_strerror", curl.easy_strerror, error) &&
                        Resolve(handle, "curl_easy_cleanup", curl.easy_cleanup, error) &&
                        Resolve(handle, "curl_multi_init", curl.multi_init, error) &&
                        Resolve(handle, "curl_multi_add_handle", curl.multi_add_handle, error) &&
                        Resolve(handle, "curl_multi_remove_handle", curl.multi_remove_handle, error) &&
                        Resolve(handle, "curl_multi_perform", curl.multi_perform, error) &&
                        Resolve(handle, "curl_multi_poll", curl.multi_poll, error) &&
                        Resolve(handle, "curl_multi_wakeup", curl.multi_wakeup, error) &&
                        Resolve(handle, "curl_multi_info_read", curl.multi_info_read, error) &&
                        Resolve(handle, "curl_multi_cleanup", curl.multi_cleanup, error) &&
                        Resolve(handle, "curl_slist_append", curl.slist_append, error) &&
                        Resolve(handle, "curl_slist_free_all", curl.slist_free_all, error);
  // The library stays loaded for the rest of the process: handles made from it may live that long.
  if (complete && curl.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
    error = std::string(kLibraryName) + " could not be initialised";
  return loaded;
}

}  // namespace

// Writes to error only on failure; on success the caller's text is left as it was.
const CurlLibrary* CurlLibrary::Get(std::string& error) {
  static std::once_flag once;
  static Loaded loaded;
  // Threads that arrive during the first load wait for it to finish. A failed load is remembered
  // and not tried again in this process.
  std::call_once(once, [] { loaded = Load(); });
  if (!loaded.error.empty()) {
    error = loaded.error;
    return nullptr;
  }
  // Points into a static, so it stays valid while transports hold it and must not be freed.
  return &loaded.library;
}

}  // namespace platform
