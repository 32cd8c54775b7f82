#include "fin_demandee.h"

#include <QSignalSpy>
#include <QTest>

#include <windows.h>

using namespace rappelune;

// The installer's request to end, as it sends it: the registered message
// posted to every top-level window. Under Wine the session is the test run's
// own prefix.
class FinDemandeeTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        if (!GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version"))
            QSKIP("would end every running copy of the program: run under Wine only");
    }

    void leMessageDiffuseDemandeLaFin()
    {
        const FinDemandee fin;
        QSignalSpy demandee(&fin, &FinDemandee::demandee);
        // Another program's registered message is none of its business.
        PostMessageW(HWND_BROADCAST, RegisterWindowMessageW(L"Rappelune.Autre"), 0, 0);
        QTest::qWait(200);
        QCOMPARE(demandee.count(), 0);

        PostMessageW(HWND_BROADCAST, RegisterWindowMessageW(FinDemandee::nom_message()), 0, 0);
        QVERIFY(demandee.wait(5000));
        QCOMPARE(demandee.count(), 1);
    }
};

QTEST_MAIN(FinDemandeeTest)
#include "fin_demandee_test.moc"
