#include "tests/closing/prints/tisk_fixture.h"

#include <QTest>

class TstTiskPrints : public QObject
{
    Q_OBJECT
private slots:
    void placeholder() { }
};

QTEST_GUILESS_MAIN(TstTiskPrints)
#include "tst_tisk_prints.moc"
