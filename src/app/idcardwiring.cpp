/*
 * Chooses, from the Config_Setting section of the settings file, the card library that ID-card
 * reads go through. install puts in that library, a reader port that polls through the same bridge
 * routines, and a finder that returns the single payment window. opener hands out one shared
 * IdCardWindowOpener.
 */
#include "idcardwiring.h"

#include "capture/cardlibrarybridge.h"
#include "capture/cardlibraryfake.h"
#include "capture/cardlibrarymodule.h"
#include "capture/idcardhandback.h"
#include "idcard/idcardwindow.h"
#include "common/inifile.h"
#include "common/settingsfile.h"
#include "common/singlewindow.h"
#include "capture/ui/cardreaderport.h"
#include "payments/ui/paymentwindow.h"

#include <QDir>

namespace vonu::IdCardWiring {

namespace {

// The payment window's card poll, through the same bridge routines as the ID-card window.
class BridgeReaderPort : public CardReaderPort
{
public:
    QString status() override { return CardStatus(); }
    QString record() override { return CardData(); }
};

// Trims the key's value, turns backslashes into slashes and resolves it against programFolder, so
// "fake\card.txt" becomes programFolder/fake/card.txt. An empty value gives an empty path rather
// than the folder itself.
QString settingPath(const QString &programFolder, const IniFile &ini, const QString &key)
{
    QString value = ini.value(QStringLiteral("Config_Setting"), key).trimmed();
    value.replace(u'\\', u'/');
    return value.isEmpty() ? QString() : QDir(programFolder).filePath(value);
}

} // namespace

void install(const QString &programFolder)
{
    const IniFile ini = IniFile::load(SettingsFile::path(programFolder));
    // The comparison trims and ignores case, so " fake " chooses the fake library; any other
    // value, or a missing key, chooses the module.
    if (ini.value(QStringLiteral("Config_Setting"), QStringLiteral("IDCardLibrary"))
            .trimmed()
            .compare(u"Fake", Qt::CaseInsensitive)
        == 0)
        CardLibrary::install(FakeCardLibrary::fromFiles(settingPath(programFolder, ini, QStringLiteral("IDCardFakeRecord")),
                                                        settingPath(programFolder, ini, QStringLiteral("IDCardFakePhoto"))));
    else
        CardLibrary::install(std::make_unique<ModuleCardLibrary>());
    CardReaderPort::install(std::make_unique<BridgeReaderPort>());
    BorrowerContracts::setPaymentWindowFinder([]() -> BorrowerContracts * { return singleWindow<PaymentWindow>(); });
}

IdCardOpener &opener()
{
    // A function-local static is built on the first call, and every later call returns the same
    // object.
    static IdCardWindowOpener theOpener;
    return theOpener;
}

} // namespace vonu::IdCardWiring
