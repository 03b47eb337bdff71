// The smallest Qt window programs: the yardsticks for the start-up benchmark. Shows a window the
// size of the screen and writes "shown" on standard error when it is first painted: an empty
// window, with --hello a label saying "Hello, world" (the first text a program shows loads the
// fonts), with --thai the same greeting in Thai (Thai text also loads the Thai fonts and the
// word-break dictionary of line breaking).
#include <QApplication>
#include <QLabel>

#include <cstdio>
#include <cstring>

namespace {

// Tells once, at the first paint of the window it is part of.
template<class Base>
class Window : public Base
{
public:
    using Base::Base;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        Base::paintEvent(event);
        if (m_told)
            return;
        m_told = true;
        std::fputs("shown\n", stderr);
        std::fflush(stderr);
    }

private:
    bool m_told = false;
};

} // namespace

int main(int argc, char *argv[])
{
    const bool hello = argc > 1 && std::strcmp(argv[1], "--hello") == 0;
    const bool thai = argc > 1 && std::strcmp(argv[1], "--thai") == 0;
    QApplication app(argc, argv);
    if (hello || thai) {
        Window<QLabel> label(thai ? QStringLiteral("สวัสดีครับ") : QStringLiteral("Hello, world"));
        label.showMaximized();
        return app.exec();
    }
    Window<QWidget> window;
    window.showMaximized();
    return app.exec();
}
