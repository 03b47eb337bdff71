/*
 * Wraps libsodium's argon2id text hashing for stored passwords. hash makes a salted hash, while
 * verify and needsRehash treat any value isHash rejects as plain text. Every path that reaches the
 * library runs initialise first.
 */
#include "passwordhash.h"

#include "common/failure.h"

#include <sodium.h>

namespace vonu::PasswordHash {

namespace {

constexpr auto Prefix = "$argon2id$";

void initialise()
{
    // sodium_init returns 0 on success, 1 when already initialised and a negative value only on
    // failure, so calling it before each use is harmless.
    if (sodium_init() < 0)
        throw Failure(QStringLiteral("The password library could not be initialised"));
}

} // namespace

QString hash(const QString &password)
{
    initialise();
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, utf8.constData(), quint64(utf8.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13)
        != 0)
        throw Failure(QStringLiteral("Out of memory while storing a password"));
    // The library writes NUL-terminated ASCII into out, so fromLatin1 keeps it byte for byte.
    return QString::fromLatin1(out);
}

bool isHash(const QString &stored)
{
    // A hash's text plus its terminator fits in crypto_pwhash_STRBYTES, so a longer value with the
    // prefix is treated as plain text.
    return stored.startsWith(QLatin1StringView(Prefix)) && stored.size() < int(crypto_pwhash_STRBYTES);
}

bool verify(const QString &stored, const QString &typed)
{
    if (!isHash(stored))
        return stored == typed;
    initialise();
    const QByteArray hashText = stored.toLatin1();
    const QByteArray utf8 = typed.toUtf8();
    return crypto_pwhash_str_verify(hashText.constData(), utf8.constData(), quint64(utf8.size())) == 0;
}

bool needsRehash(const QString &stored)
{
    if (!isHash(stored))
        return true;
    initialise();
    const QByteArray hashText = stored.toLatin1();
    return crypto_pwhash_str_needs_rehash(hashText.constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0;
}

} // namespace vonu::PasswordHash
