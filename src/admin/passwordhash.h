#pragma once

#include <QString>

namespace vonu::PasswordHash {

// A salted argon2id hash of `password` (libsodium's text form, "$argon2id$..."); throws Failure
// when the library cannot make one (out of memory).
QString hash(const QString &password);

// True when `stored` is a hash made by hash(); anything else is a password stored before hashing.
bool isHash(const QString &stored);

// Whether `typed` is the password behind `stored`: exact, letter case and blanks count. A stored
// plain-text password (not yet a hash) is compared exactly as text.
bool verify(const QString &stored, const QString &typed);

// True when `stored` should be replaced by a new hash: plain text, or weaker parameters.
bool needsRehash(const QString &stored);

} // namespace vonu::PasswordHash
