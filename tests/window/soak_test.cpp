// A long session in the real window at speed 100: 200 encryptions, each
// decrypted again, over every size and random texts of every length. Every
// round trip gives back the prepared text, and the memory the process holds
// does not creep up from the 20th round to the last.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QPushButton>
#include <random>

#include "tests/window/window_fixture.h"

// Under AddressSanitizer freed memory sits in quarantine and the shadow memory
// grows with use, so the resident size says nothing about leaks there (the leak
// checker covers them); that build reports the sizes without checking them.
#if defined(__SANITIZE_ADDRESS__)
#define VELMAR_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMAR_ADDRESS_SANITIZER 1
#endif
#endif

namespace {

constexpr int rounds = 200;
constexpr int measured_from = 20;
#ifndef VELMAR_ADDRESS_SANITIZER
constexpr qint64 allowed_growth_kb = 8 * 1024;
#endif

const QString padding = QStringLiteral("Abcdefghijklmnopqrstuvwxyz0123456789");

// Latin and Cyrillic letters, digits, punctuation, spaces and tabs.
QString alphabet() {
    QString characters = QStringLiteral(
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
        ".,;:!?-()[]\"'/\\@#%&*+=<>~_   \t\t");
    for (char16_t ch = u'\u0410'; ch <= u'\u044F'; ++ch)
        characters += QChar(ch);
    characters += QStringLiteral("\u0401\u0451\u2014\u00AB\u00BB");
    return characters;
}

// VmRSS of this process in kB.
qint64 resident_kb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

}  // namespace

class SoakTest : public QObject {
    Q_OBJECT

private slots:
    void two_hundred_round_trips() {
        WindowFixture f;
        f.speed_slider()->setValue(100);
        const QString characters = alphabet();
        std::mt19937 random(6);
        qint64 resident_at_start = -1;

        for (int round = 0; round < rounds; ++round) {
            if (round == measured_from) resident_at_start = resident_kb();
            const int n = 2 + round % 14;
            const int cells = 4 * n * n;
            f.size_slider()->setValue(n);
            QCOMPARE(f.source()->limit(), cells);

            const int length = std::uniform_int_distribution<int>(1, cells)(random);
            std::uniform_int_distribution<int> pick(0, static_cast<int>(characters.size()) - 1);
            QString text;
            for (int i = 0; i < length; ++i)
                text += characters[pick(random)];

            // Pasted over whatever the field holds, as a user would.
            f.source()->selectAll();
            QApplication::clipboard()->setText(text);
            QTest::keyClick(f.source(), Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(f.source()->text(), text);
            f.click(velmar::control_name::encrypt_button);

            const QString key = f.key()->crlf_text();
            const QString cryptogram = f.cryptogram()->crlf_text();
            QCOMPARE(key.size(), cells);
            QCOMPARE(key.count(QLatin1Char('1')), n * n);
            QCOMPARE(key.count(QLatin1Char('0')), cells - n * n);
            QCOMPARE(cryptogram.size(), cells);

            // The size moved away; the decryption takes it from the key.
            f.size_slider()->setValue(n == 15 ? 2 : 15);
            f.click(velmar::control_name::decrypt_button);
            QCOMPARE(f.size_slider()->value(), n);
            const QString decrypted = f.source()->text();
            QCOMPARE(decrypted.size(), cells);
            QCOMPARE(decrypted.left(length), QString(text).replace(QLatin1Char(' '), '_'));
            for (QChar ch : decrypted.mid(length))
                QVERIFY2(padding.contains(ch),
                         qPrintable(QStringLiteral("round %1: %2").arg(round).arg(decrypted)));
            QVERIFY(f.key()->crlf_text() == key);
            QVERIFY(f.cryptogram()->crlf_text() == cryptogram);
        }
        QVERIFY(f.messages.empty());

        const qint64 resident_at_end = resident_kb();
        QVERIFY(resident_at_start > 0);
        qInfo("resident memory: %lld kB at round %d, %lld kB at round %d", resident_at_start,
              measured_from, resident_at_end, rounds);
#ifndef VELMAR_ADDRESS_SANITIZER
        QVERIFY2(resident_at_end - resident_at_start <= allowed_growth_kb,
                 qPrintable(QStringLiteral("grew from %1 kB to %2 kB")
                                .arg(resident_at_start)
                                .arg(resident_at_end)));
#endif
    }
};

QTEST_MAIN(SoakTest)
#include "soak_test.moc"
