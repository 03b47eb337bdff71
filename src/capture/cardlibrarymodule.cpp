/*
 * Wraps the card library that the vonu_pcsc module makes, looking the module up only when a call
 * first needs it and keeping the library for the wrapper's life. Every call forwards to it;
 * without it, load and run answer -1 and errorText describes the missing module.
 */
#include "cardlibrarymodule.h"

#include "common/programmodule.h"

namespace vonu {

namespace {

const char Module[] = "vonu_pcsc";
// load()'s code when the module is missing.
constexpr long MissingModule = -1;

} // namespace

ModuleCardLibrary::ModuleCardLibrary() = default;
ModuleCardLibrary::~ModuleCardLibrary() = default;

CardLibrary *ModuleCardLibrary::reached()
{
    // The lookup is tried again on each call while no library has been made; once made, the
    // library is kept.
    if (!m_library)
        if (const auto make = ProgramModule::function<CardLibrary *()>(QString::fromLatin1(Module), "vonu_make_card_library"))
            m_library.reset(make());
    return m_library.get();
}

long ModuleCardLibrary::load()
{
    CardLibrary *library = reached();
    return library ? library->load() : MissingModule;
}

int ModuleCardLibrary::run(int command, QByteArray &input, QByteArray &output, int &count)
{
    CardLibrary *library = reached();
    return library ? library->run(command, input, output, count) : int(MissingModule);
}

void ModuleCardLibrary::release()
{
    // Nothing is released when no library was made, since load then took nothing.
    if (m_library)
        m_library->release();
}

QString ModuleCardLibrary::errorText(long code) const
{
    if (!m_library)
        return ProgramModule::missingText(QStringLiteral("เครื่องอ่านบัตรประชาชน"), QString::fromLatin1(Module));
    return m_library->errorText(code);
}

} // namespace vonu
