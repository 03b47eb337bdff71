// Starts the program on a data folder, optionally logs in, and saves a picture of the window that
// is then current: a way to look at windows as a user sees them (see scripts/screenshot).
// Usage: vonu_screenshot --data DIR --out FILE.png [--login CODE]  (password in VONU_PASSWORD)
#include "app/appcontroller.h"
#include "app/loginwindow.h"

#include "common/settingsfile.h"

#include <QApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    auto option = [&](const char *name) {
        const qsizetype i = args.indexOf(QLatin1StringView(name));
        return i >= 0 && i + 1 < args.size() ? args.at(i + 1) : QString();
    };
    const QString out = option("--out");
    const QString code = option("--login");
    vonu::AppController controller(vonu::resolveProgramFolder(args, QString(), QCoreApplication::applicationDirPath()));
    if (out.isEmpty() || !controller.start())
        return 2;
    QTimer::singleShot(300, [&] {
        if (!code.isEmpty()) {
            if (auto *login = qobject_cast<vonu::LoginWindow *>(controller.currentWindow())) {
                login->codeBox()->setText(code);
                login->passwordBox()->setText(qEnvironmentVariable("VONU_PASSWORD"));
                login->logIn();
            }
        }
        QTimer::singleShot(500, [&] {
            QWidget *w = controller.currentWindow();
            const bool saved = w && w->grab().save(out);
            app.exit(saved ? 0 : 1);
        });
    });
    return app.exec();
}
