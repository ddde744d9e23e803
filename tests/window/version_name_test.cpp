// The version picture's accessible name reads the configured version. This
// test builds describe_controls against a version header of the next major
// number (see CMakeLists.txt), so that a name written in by hand fails it.
#include <QLabel>
#include <QTest>
#include <QWidget>

#include "window/accessibility.h"
#include "window/control_names.h"

class VersionNameTest : public QObject {
    Q_OBJECT
private slots:
    void version_picture_is_named_after_the_configured_version();
};

void VersionNameTest::version_picture_is_named_after_the_configured_version() {
    QWidget window;
    auto* picture = new QLabel(&window);
    picture->setObjectName(QString::fromLatin1(velmar::control_name::version_image));
    velmar::describe_controls(window);
    QCOMPARE(picture->accessibleName(), QStringLiteral("Version %1").arg(VELMAR_NEXT_MAJOR));
}

QTEST_MAIN(VersionNameTest)
#include "version_name_test.moc"
