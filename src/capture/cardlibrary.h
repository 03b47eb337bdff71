#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace vonu {

// The Thai ID-card library as the bridge calls it: one entry that performs a command chosen by
// number. Two kinds stand behind it: the PC/SC reader and a fake that tests and demonstrations
// choose by a setting. The bridge reaches the library anew for every call (load, run, release),
// so nothing of it stays resident between polls.
class CardLibrary
{
public:
    virtual ~CardLibrary() = default;

    // Reaches the library; 0, or an error code that errorText() explains.
    virtual long load() = 0;
    // Runs `command` with the caller's input text: writes at most `count` bytes of its answer at
    // the start of `output` and sets `count` to the answer's size, which is larger than what it
    // wrote when the answer did not fit. 0 on success, any other value a failure.
    virtual int run(int command, QByteArray &input, QByteArray &output, int &count) = 0;
    // Lets go of what load() took.
    virtual void release() = 0;
    // The reason for an error code of load(); empty when the library has none.
    virtual QString errorText(long code) const = 0;

    // The installed library, or nullptr.
    static CardLibrary *installed();
    // Installs `library` (ownership passes); nullptr removes it.
    static void install(std::unique_ptr<CardLibrary> library);
};

// The command numbers and output sizes of the library's entry.
namespace CardCommand {
inline constexpr int ReaderList = 1;
inline constexpr int CardStatus = 3;
inline constexpr int CardData = 4;
inline constexpr int CardPhoto = 5;
} // namespace CardCommand

} // namespace vonu
