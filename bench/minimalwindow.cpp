// The smallest Qt window programs: the yardsticks for the start-up benchmark. Shows a window the
// size of the screen and writes "shown" on standard error when it is first painted: an empty
// window, or with --hello a label saying "Hello, world" (the first text a program shows loads
// the fonts).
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
    QApplication app(argc, argv);
    if (hello) {
        Window<QLabel> label(QStringLiteral("Hello, world"));
        label.showMaximized();
        return app.exec();
    }
    Window<QWidget> window;
    window.showMaximized();
    return app.exec();
}
