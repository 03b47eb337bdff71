// The smallest Qt window program: the yardstick for the start-up benchmark. Shows a window the
// size of the screen and writes "shown" on standard error when it is first painted.
#include <QApplication>
#include <QWidget>

#include <cstdio>

namespace {

class Window : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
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
    QApplication app(argc, argv);
    Window window;
    window.showMaximized();
    return app.exec();
}
