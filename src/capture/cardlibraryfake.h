#pragma once

#include "cardlibrary.h"

#include <QStringList>

#include <optional>

namespace vonu {

// A card library without a reader: answers with a configured card (record and photo bytes).
// Like the real one it reads the reader named by the caller's input, or any when none is named.
// Tests set its members; the program makes one from files when the settings ask for it.
class FakeCardLibrary : public CardLibrary
{
public:
    struct Card
    {
        QString record;   // fields joined by "#"
        QByteArray photo; // a picture file's bytes
    };

    QStringList readers = {QStringLiteral("Vonu fake card reader")};
    std::optional<Card> card;         // the inserted card; none while the reader is empty
    QString cardReader;               // the reader holding it; empty: the first listed
    long loadError = 0;               // load() answers this (a library that cannot be reached)
    int result = 0;                   // run() answers this
    std::optional<int> reportedCount; // the count run() reports instead of the answer's size
    int pulledAt = 0;                 // the command the card is taken out at (once; 0: it stays)
    int loads = 0;                    // how often the library was reached
    int runs = 0;                     // commands run
    int releases = 0;

    // A fake whose card is read from files at every command: inserted while `recordFile` exists
    // (a UTF-8 text, the record), with the bytes of `photoFile` as its photo.
    static std::unique_ptr<FakeCardLibrary> fromFiles(const QString &recordFile, const QString &photoFile);

    long load() override;
    int run(int command, QByteArray &input, QByteArray &output, int &count) override;
    void release() override { ++releases; }
    QString errorText(long code) const override;

private:
    QString m_recordFile;
    QString m_photoFile;
};

} // namespace vonu
