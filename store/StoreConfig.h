#pragma once
// store.cfg beside config.cfg: the connection string of the clan's shared store, one line (a
// URI or key=value pairs; blank lines and lines starting with '#' aside). It names where the
// store is and how to reach it, never a password: that comes from libpq's password file
// (PGPASSFILE, ~/.pgpass, or passfile= in the string). Only its owner may read it.
#include <filesystem>
#include <optional>
#include <string>

namespace tallyhawk {

inline constexpr const char* kStoreConfigName = "store.cfg";

// The store's file beside the server list.
std::filesystem::path StoreConfigBeside(const std::filesystem::path& configFile);

// Whether a host (or hostaddr) is this computer: 127.0.0.0/8, ::1, localhost, or a Unix
// socket's folder (an absolute path).
bool IsLoopbackHost(const std::string& host);

// The connection string of the file's text, refused (problem says why, never with the
// password) when it holds none or more than one, has a password, or would reach another
// computer without verifying its certificate (sslmode below verify-full).
std::optional<std::string> ParseStoreConfig(const std::string& text, std::string& problem);

// The file read, checked (the user's own, no link, owner-only on POSIX) and parsed; problem
// names the file.
std::optional<std::string> ReadStoreConfig(const std::filesystem::path& file, std::string& problem);

}  // namespace tallyhawk
