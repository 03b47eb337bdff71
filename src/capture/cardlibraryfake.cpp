/*
 * Answers the card commands from members a test sets, or from files reread at every command for a
 * fake made by fromFiles. Each run is counted and fails early with the configured result.
 * Otherwise it builds the command's answer bytes and copies as much as fits into the caller's
 * buffer.
 */
#include "cardlibraryfake.h"

#include "cardlibrarytext.h"

#include <QFile>

namespace vonu {

std::unique_ptr<FakeCardLibrary> FakeCardLibrary::fromFiles(const QString &recordFile, const QString &photoFile)
{
    auto fake = std::make_unique<FakeCardLibrary>();
    fake->m_recordFile = recordFile;
    fake->m_photoFile = photoFile;
    return fake;
}

long FakeCardLibrary::load()
{
    ++loads;
    return loadError;
}

QString FakeCardLibrary::errorText(long code) const
{
    return code == loadError && code != 0 ? QStringLiteral("The specified module could not be found.\r\n") : QString();
}

int FakeCardLibrary::run(int command, QByteArray &input, QByteArray &output, int &count)
{
    ++runs;
    if (result != 0)
        return result;
    // With a record file, the card is replaced at every command: inserted while the record opens,
    // with an empty photo when the photo file cannot open.
    if (!m_recordFile.isEmpty()) {
        QFile record(m_recordFile);
        QFile photo(m_photoFile);
        if (record.open(QIODevice::ReadOnly))
            card = Card{QString::fromUtf8(record.readAll()).trimmed(),
                        photo.open(QIODevice::ReadOnly) ? photo.readAll() : QByteArray()};
        else
            card.reset();
    }
    // The card is pulled before this command answers, and pulledAt goes back to 0 so it happens
    // once.
    if (pulledAt != 0 && command == pulledAt) {
        card.reset();
        pulledAt = 0;
    }
    const QString wanted = QString::fromLocal8Bit(input);
    // The holder is cardReader, else the first listed reader; a named reader must equal it.
    const QString holder = cardReader.isEmpty() ? readers.value(0) : cardReader;
    const bool present = card && (wanted.isEmpty() || wanted == holder);
    QByteArray bytes;
    switch (command) {
    case CardCommand::ReaderList:
        bytes = Utf16LeBytes(readers.join(u'#'));
        break;
    case CardCommand::CardStatus:
        bytes = Utf16LeBytes(present ? QStringLiteral("Present") : QStringLiteral("Empty"));
        break;
    case CardCommand::CardData:
        if (!present)
            return 1;
        bytes = Utf16LeBytes(card->record);
        break;
    case CardCommand::CardPhoto:
        if (!present)
            return 1;
        bytes = card->photo;
        break;
    default:
        return 1;
    }
    // A 20-byte answer into a 12-byte buffer writes 12 bytes and reports 20, unless reportedCount
    // overrides it.
    const int written = int(std::min<qsizetype>(bytes.size(), count));
    output.replace(0, written, bytes.left(written));
    count = reportedCount.value_or(int(bytes.size()));
    return 0;
}

} // namespace vonu
