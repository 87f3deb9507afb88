// The floor of any command-line tool built on Qt: the libraries loaded, a
// QCoreApplication made, and gone again.

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return 0;
}
