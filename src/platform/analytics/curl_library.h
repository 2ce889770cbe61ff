// CurlLibrary: libcurl, loaded the first time a run sends analytics rather than at launch.
#pragma once

#include <curl/curl.h>

#include <string>

namespace platform {

// libcurl brings about thirty libraries of its own (TLS, SSH, LDAP, ...), which would add to every
// launch; most runs never send, so it is loaded with dlopen on first use and stays loaded. The
// functions are libcurl's own, by the same names less the prefix.
struct CurlLibrary {
  // Loaded and initialised once per process. Null, with `error` saying why and what to install, when
  // libcurl cannot be loaded or lacks a function the transport needs.
  static const CurlLibrary* Get(std::string& error);

  decltype(&curl_global_init) global_init;
  decltype(&curl_easy_init) easy_init;
  decltype(&curl_easy_setopt) easy_setopt;
  decltype(&curl_easy_getinfo) easy_getinfo;
  decltype(&curl_easy_strerror) easy_strerror;
  decltype(&curl_easy_cleanup) easy_cleanup;
  decltype(&curl_multi_init) multi_init;
  decltype(&curl_multi_add_handle) multi_add_handle;
  decltype(&curl_multi_remove_handle) multi_remove_handle;
  decltype(&curl_multi_perform) multi_perform;
  decltype(&curl_multi_poll) multi_poll;
  decltype(&curl_multi_wakeup) multi_wakeup;
  decltype(&curl_multi_info_read) multi_info_read;
  decltype(&curl_multi_cleanup) multi_cleanup;
  decltype(&curl_slist_append) slist_append;
  decltype(&curl_slist_free_all) slist_free_all;
};

}  // namespace platform
