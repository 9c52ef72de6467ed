// Work in the background: the result reaches the owner's thread by itself,
// a later job takes the place of one still waiting, a cancel is heard by the
// job running, and its steps arrive as signals.

#include "ui/toolkit/background.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <atomic>
#include <vector>

class BackgroundTest : public QObject {
    Q_OBJECT

private slots:
    void resultArrivesInTheOwnersThread();
    void laterJobTakesThePlaceOfOneWaiting();
    void cancelStopsTheJobRunning();
    void stepsArriveAsSignals();
};

void BackgroundTest::resultArrivesInTheOwnersThread() {
    ui::toolkit::Background background;
    QThread* worker = nullptr;
    QThread* delivered = nullptr;
    int result = 0;
    background.run(
        [&](ui::toolkit::Progress&) {
            worker = QThread::currentThread();
            return 42;
        },
        [&](int value) {
            delivered = QThread::currentThread();
            result = value;
        });
    QTRY_COMPARE(result, 42);
    QVERIFY(worker != QThread::currentThread());
    QCOMPARE(delivered, QThread::currentThread());
}

// The first job holds the thread until told; of the three handed over
// meanwhile only the last runs, and finish() waits for it.
void BackgroundTest::laterJobTakesThePlaceOfOneWaiting() {
    std::atomic<bool> started = false;
    std::atomic<bool> release = false;
    std::vector<int> ran;
    {
        ui::toolkit::Background background;
        background.run(
            [&](ui::toolkit::Progress&) {
                started = true;
                while (!release)
                    QThread::yieldCurrentThread();
                ran.push_back(0);
            },
            [] {});
        QTRY_VERIFY(started);
        for (int job = 1; job <= 3; ++job)
            background.run([&ran, job](ui::toolkit::Progress&) { ran.push_back(job); }, [] {});
        release = true;
        background.finish();
        QVERIFY(ran == (std::vector<int>{0, 3}));
        background.run([&ran](ui::toolkit::Progress&) { ran.push_back(4); }, [] {});
    }
    // A job still waiting when the object ends runs before it ends.
    QVERIFY(ran == (std::vector<int>{0, 3, 4}));
}

void BackgroundTest::cancelStopsTheJobRunning() {
    ui::toolkit::Background background;
    std::atomic<bool> started = false;
    bool stopped = false;
    background.run(
        [&](ui::toolkit::Progress& progress) {
            started = true;
            while (progress.reach(0, 1))
                QThread::yieldCurrentThread();
            return true;
        },
        [&](bool value) { stopped = value; });
    QTRY_VERIFY(started);
    background.cancel();
    QTRY_VERIFY(stopped);
    QVERIFY(background.progress().cancelled());
}

void BackgroundTest::stepsArriveAsSignals() {
    ui::toolkit::Background background;
    QSignalSpy steps(&background, &ui::toolkit::Background::stepped);
    bool done = false;
    background.run(
        [](ui::toolkit::Progress& progress) {
            for (std::uint64_t bytes = 0; bytes <= 4000; ++bytes)
                progress.reach(bytes, 4000);
        },
        [&] { done = true; });
    QTRY_VERIFY(done);
    // The last step was told before the result, so it has arrived.
    QVERIFY(!steps.isEmpty());
    QCOMPARE(steps.last().at(0).toInt(), ui::toolkit::Progress::Steps);
}

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    BackgroundTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "background_test.moc"
