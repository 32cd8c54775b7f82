// Usage: separateur_date_test LOCALE EXPECTED. The system locale is read
// once per process, so each locale is its own run.
#include "separateur_date.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 3)
        return 2;
    qputenv("LC_ALL", argv[1]);
    QCoreApplication application(argc, argv);
    const char vu = rappelune::separateur_date();
    if (vu != argv[2][0]) {
        std::fprintf(stderr, "%s: expected '%c', got '%c'\n", argv[1], argv[2][0], vu);
        return 1;
    }
    return 0;
}
