// The alert player against a real sound server: the whole alert sounds whatever the calling thread does meanwhile,
// a new alert cuts the old one off, and starting one never runs the caller's event loop.
#include "qt/resource_alert_player.h"
#include "tests/e2e/alert_recording.h"
#include "tests/e2e/polling.h"
#include "tests/e2e/pulse_server.h"
#include "tests/e2e/sink_recorder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

// Collects the warnings that Qt and the player write while a test runs.
QStringList* CollectedWarnings = nullptr;

void CollectWarnings(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg && CollectedWarnings) {
        CollectedWarnings->append(message);
    }
}

// One private sound server for the whole program: Qt's audio backend connects to its server once per process.
class AlertPlayerSoundTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        WorkDir = new QString(QDir(E2E_ARTIFACTS_DIR).filePath("AlertPlayerSoundTest"));
        QDir().mkpath(*WorkDir);
        Pulse = new TPulseServer(*WorkDir);
        if (!Pulse->Start()) {
            return;
        }
        const QProcessEnvironment client = Pulse->ClientEnvironment(QProcessEnvironment());
        for (const QString& name : client.keys()) {
            qputenv(name.toLocal8Bit().constData(), client.value(name).toLocal8Bit());
        }
    }

    static void TearDownTestSuite() {
        delete Pulse;
        delete WorkDir;
        Pulse = nullptr;
        WorkDir = nullptr;
    }

    void SetUp() override {
        ASSERT_TRUE(Pulse->Error().isEmpty()) << Pulse->Error().toStdString();
        const QString name = QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
        recordingPath_ = QDir(*WorkDir).filePath(name + ".raw");
        recorder_ = std::make_unique<TSinkRecorder>(recordingPath_);
        ASSERT_TRUE(recorder_->Start(TPulseServer::MonitorSource(),
                                     Pulse->ClientEnvironment(QProcessEnvironment::systemEnvironment())))
            << recorder_->Error().toStdString();
        CollectedWarnings = &warnings_;
        previousHandler_ = qInstallMessageHandler(CollectWarnings);
    }

    void TearDown() override {
        qInstallMessageHandler(previousHandler_);
        CollectedWarnings = nullptr;
        EXPECT_TRUE(warnings_.isEmpty()) << warnings_.join('\n').toStdString();
    }

    // Records until `seconds` past `from`, then stops and reads the recording.
    std::vector<TFrame> RecordUntil(double from, double seconds) {
        EXPECT_TRUE(PollUntil([&] { return recorder_->Position() >= from + seconds; }, 30s))
            << "the recording stopped growing";
        recorder_->Stop();
        return RecordedFrames(recordingPath_);
    }

    static QString* WorkDir;
    static TPulseServer* Pulse;
    QString recordingPath_;
    std::unique_ptr<TSinkRecorder> recorder_;
    QStringList warnings_;
    QtMessageHandler previousHandler_ = nullptr;
};

QString* AlertPlayerSoundTest::WorkDir = nullptr;
TPulseServer* AlertPlayerSoundTest::Pulse = nullptr;

TEST_F(AlertPlayerSoundTest, whole_alert_sounds_while_the_calling_thread_is_blocked) {
    const std::vector<TFrame> alert = ProgramAlert();
    ASSERT_FALSE(alert.empty());
    TResourceAlertPlayer player(QStringLiteral("AUDIO1"), QStringLiteral("WAV"));

    const double start = recorder_->Position();
    QElapsedTimer call;
    call.start();
    player.Play();
    const qint64 callMs = call.elapsed();
    // As the pair notice's pause holds the thread right after a refresh started the alert.
    QThread::msleep(2000);
    const std::vector<TPlaying> playings = FindPlayings(RecordUntil(start, 8.0), alert);

    std::cout << "alert " << static_cast<double>(alert.size()) / kFramesPerSecond
              << " s; recorded with the caller blocked for 2 s: " << Describe(playings) << "started "
              << (playings.empty() ? 0.0 : playings[0].At - start) << " s after the call, which returned after "
              << callMs << " ms" << std::endl;
    ASSERT_EQ(playings.size(), 1u) << Describe(playings);
    EXPECT_TRUE(playings[0].Whole) << Describe(playings);
    EXPECT_GE(playings[0].At, start - TSinkRecorder::kLatencySeconds) << "the alert sounded before it was started";
}

TEST_F(AlertPlayerSoundTest, second_alert_cuts_off_the_first_and_sounds_whole) {
    const std::vector<TFrame> alert = ProgramAlert();
    ASSERT_FALSE(alert.empty());
    TResourceAlertPlayer player(QStringLiteral("AUDIO1"), QStringLiteral("WAV"));

    const double start = recorder_->Position();
    player.Play();
    QThread::msleep(1000);
    player.Play();
    QThread::msleep(2000);
    const std::vector<TFrame> recording = RecordUntil(start, 9.0);
    const std::vector<TPlaying> playings = FindPlayings(recording, alert);

    std::cout << "second alert 1 s after the first: " << Describe(playings) << std::endl;
    ASSERT_EQ(playings.size(), 2u) << Describe(playings);
    EXPECT_FALSE(playings[0].Whole) << Describe(playings);
    // The first is heard until the second begins, and the second begins about when it was started.
    EXPECT_LE(playings[0].At + playings[0].Length, playings[1].At) << Describe(playings);
    EXPECT_GT(playings[1].At - playings[0].At, 0.5) << Describe(playings);
    EXPECT_TRUE(playings[1].Whole) << Describe(playings);
    // Nothing of the first comes back after the second.
    EXPECT_TRUE(SilentFrom(recording, playings[1].At + playings[1].Length)) << Describe(playings);
}

TEST_F(AlertPlayerSoundTest, starting_runs_no_event_loop_on_the_calling_thread) {
    TResourceAlertPlayer player(QStringLiteral("AUDIO1"), QStringLiteral("WAV"));
    bool handled = false;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&] { handled = true; }, Qt::QueuedConnection);

    // The second start replaces the output the first one opened.
    player.Play();
    player.Play();
    QThread::msleep(500);
    player.Play();

    EXPECT_FALSE(handled) << "waiting work of the calling thread ran inside the alert's start";
    QCoreApplication::processEvents();
    EXPECT_TRUE(handled);
    RecordUntil(recorder_->Position(), 0.5);
}

TEST_F(AlertPlayerSoundTest, player_ended_at_any_moment_of_a_start_ends_cleanly) {
    // The program may end while its alert is being opened or has just begun; a crash would end this test program.
    for (int pause = 0; pause <= 1000; pause += 50) {
        TResourceAlertPlayer player(QStringLiteral("AUDIO1"), QStringLiteral("WAV"));
        player.Play();
        QThread::msleep(static_cast<unsigned long>(pause));
    }
    RecordUntil(recorder_->Position(), 0.5);
}

TEST_F(AlertPlayerSoundTest, player_gone_while_sounding_leaves_silence) {
    const std::vector<TFrame> alert = ProgramAlert();
    double gone = 0.0;
    {
        TResourceAlertPlayer player(QStringLiteral("AUDIO1"), QStringLiteral("WAV"));
        player.Play();
        QThread::msleep(700);
        gone = recorder_->Position();
    }
    const std::vector<TFrame> recording = RecordUntil(gone, 4.0);
    const std::vector<TPlaying> playings = FindPlayings(recording, alert);

    ASSERT_EQ(playings.size(), 1u) << Describe(playings);
    EXPECT_FALSE(playings[0].Whole) << Describe(playings);
    // The sound server still plays what it was handed before the player ended.
    EXPECT_TRUE(SilentFrom(recording, gone + 1.0)) << Describe(playings);
}

// Points the sound library of this process at another server for one case, and back at the suite's afterwards.
class TScopedPulseServerAddress {
public:
    explicit TScopedPulseServerAddress(const QString& address) : saved_(qgetenv("PULSE_SERVER")) {
        qputenv("PULSE_SERVER", address.toLocal8Bit());
    }
    ~TScopedPulseServerAddress() { qputenv("PULSE_SERVER", saved_); }
    TScopedPulseServerAddress(const TScopedPulseServerAddress&) = delete;
    TScopedPulseServerAddress& operator=(const TScopedPulseServerAddress&) = delete;

private:
    QByteArray saved_;
};

// A socket that takes connections into its queue and never answers one, as a sound server that hangs at the start.
class TSilentListener {
public:
    explicit TSilentListener(const QString& path) : socket_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = path.toLocal8Bit();
        std::strncpy(address.sun_path, name.constData(), sizeof(address.sun_path) - 1);
        listening_ = socket_ >= 0 && ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
                     ::listen(socket_, 16) == 0;
    }
    ~TSilentListener() {
        if (socket_ >= 0) {
            ::close(socket_);
        }
    }
    TSilentListener(const TSilentListener&) = delete;
    TSilentListener& operator=(const TSilentListener&) = delete;

    bool Listening() const { return listening_; }

private:
    int socket_;
    bool listening_ = false;
};

// What the sound server does to an alert under way; the player's end (the program's exit) must not wait on it.
struct TServerFault {
    const char* Name;
    // Sets up the fault on a server of the case's own (or on none), starts the alert, and makes the server misbehave.
    std::function<void(const QString& workDir, TResourceAlertPlayer& player)> Apply;
};

TEST_F(AlertPlayerSoundTest, player_ends_at_once_whatever_the_sound_server_does) {
    const QString caseDir = QDir(*WorkDir).filePath("server_faults");
    QDir().mkpath(caseDir);
    // Each case's server lives until the case has measured the player's end, and is let go only then.
    std::unique_ptr<TPulseServer> server;
    std::unique_ptr<TSilentListener> silent;
    QTemporaryDir socketDir(QDir(QDir::tempPath()).filePath("varnolite-silent-XXXXXX"));
    ASSERT_TRUE(socketDir.isValid());

    const auto startServer = [&](const QString& workDir) {
        server = std::make_unique<TPulseServer>(workDir);
        EXPECT_TRUE(server->Start()) << server->Error().toStdString();
        return server->ClientEnvironment(QProcessEnvironment()).value("PULSE_SERVER");
    };
    const std::vector<TServerFault> faults = {
        {"frozen while the alert plays",
         [&](const QString& workDir, TResourceAlertPlayer& player) {
             const TScopedPulseServerAddress address(startServer(workDir));
             player.Play();
             QThread::msleep(700);
             server->Freeze(true);
         }},
        {"gone while the alert plays",
         [&](const QString& workDir, TResourceAlertPlayer& player) {
             const TScopedPulseServerAddress address(startServer(workDir));
             player.Play();
             QThread::msleep(700);
             server->Kill();
         }},
        // Connections queue on the listening socket and are never answered: the library waits in its connect.
        {"never answering",
         [&](const QString&, TResourceAlertPlayer& player) {
             silent = std::make_unique<TSilentListener>(socketDir.filePath("silent"));
             ASSERT_TRUE(silent->Listening());
             const TScopedPulseServerAddress address("unix:" + socketDir.filePath("silent"));
             player.Play();
         }},
    };

    for (const TServerFault& fault : faults) {
        SCOPED_TRACE(fault.Name);
        auto player = std::make_unique<TResourceAlertPlayer>(QStringLiteral("AUDIO1"), QStringLiteral("WAV"));
        fault.Apply(caseDir, *player);
        // Long enough for the sound's thread to be held inside the library.
        QThread::msleep(700);
        QElapsedTimer ending;
        ending.start();
        player.reset();
        const qint64 endingMs = ending.elapsed();
        std::cout << fault.Name << ": the player ended in " << endingMs << " ms" << std::endl;
        EXPECT_LT(endingMs, 1000);
        if (server) {
            server->Freeze(false);
        }
        server.reset();
        silent.reset();
    }
}

} // namespace
