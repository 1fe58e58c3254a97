// Runs against the private sound server that run-audio-tests.sh starts.
#include "app/PopoverTexts.h"
#include "model/AudioProvider.h"
#include "model/AudioSnapshot.h"
#include "model/WorkerPool.h"
#include "support/ManualClock.h"
#include "tabs/AudioTab.h"

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <functional>
#include <optional>

using namespace Dunmorra;

namespace {

QString env(const char* name) { return qEnvironmentVariable(name); }

// Runs a program to its end; its standard output, or none when it failed.
std::optional<QString> output(const QString& program, const QStringList& args,
                              const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(environment);
    p.start(program, args);
    if (!p.waitForFinished(10'000)) {
        p.kill();
        p.waitForFinished(1000);
        ADD_FAILURE() << program.toStdString() << " did not finish";
        return std::nullopt;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " " << args.join(' ').toStdString() << " failed: "
                      << p.readAllStandardError().toStdString();
        return std::nullopt;
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

bool run(const QString& program, const QStringList& args,
         const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    return output(program, args, environment).has_value();
}

bool server(const char* command, const QString& dir = env("HALVORIN_PULSE_DIR"),
            const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    return run(env("HALVORIN_PULSE_CTL"), {command, dir}, environment);
}

// One pass, waiting for its reading to land. The reading itself is bounded,
// so this wait only fails when the provider hangs.
const AudioSnapshot& passOnce(AudioProvider& provider)
{
    provider.sample();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !provider.isReading(); }, 15'000)) << "the reading hung";
    return provider.current();
}

// One pass at the application's pace on the provider's own clock, back as
// soon as its reading lands.
const AudioSnapshot& pacedPass(AudioProvider& provider, Dunmorra::Test::ManualClock& clock)
{
    clock.advance(3.0);
    QSignalSpy landed(&provider, &AudioProvider::currentChanged);
    provider.sample();
    EXPECT_TRUE(landed.wait(15'000)) << "the reading hung";
    return provider.current();
}

// Passes until the snapshot satisfies `wanted` (streams take a moment to
// show), within a bound.
bool passUntil(AudioProvider& provider, const std::function<bool(const AudioSnapshot&)>& wanted,
               int timeoutMs = 15'000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        if (wanted(passOnce(provider)))
            return true;
        QTest::qWait(50);
    }
    return false;
}

const AudioSnapshot::Device* findDevice(const QList<AudioSnapshot::Device>& list, const QString& name)
{
    for (const auto& d : list)
        if (d.name == name)
            return &d;
    return nullptr;
}

const AudioSnapshot::AudioProcess* findProcess(const AudioSnapshot& s, const QString& name)
{
    for (const auto& p : s.activeProcesses)
        if (p.name == name)
            return &p;
    return nullptr;
}

class AudioServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(env("PULSE_SERVER").isEmpty()) << "run through run-audio-tests.sh";
    }
    void TearDown() override { drainSamplingPool(); }
};

// A client started for the test, killed when the test ends.
struct Client {
    QProcess process;
    Client(const QString& program, const QStringList& args)
    {
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardInputFile(QProcess::nullDevice());
        process.start(program, args);
        EXPECT_TRUE(process.waitForStarted(5000)) << program.toStdString();
    }
    ~Client()
    {
        process.kill();
        process.waitForFinished(5000);
    }
};

// Variables set or removed for a scope; the process's own are restored after.
class ScopedEnvironment {
public:
    ScopedEnvironment(const QProcessEnvironment& wanted, const QStringList& names)
    {
        for (const QString& name : names) {
            const QByteArray key = name.toUtf8();
            m_saved.append({key, qEnvironmentVariableIsSet(key) ? std::optional(qgetenv(key)) : std::nullopt});
            if (wanted.contains(name))
                qputenv(key, wanted.value(name).toUtf8());
            else
                qunsetenv(key);
        }
    }
    ~ScopedEnvironment()
    {
        for (const auto& [key, value] : m_saved) {
            if (value)
                qputenv(key, *value);
            else
                qunsetenv(key);
        }
    }

private:
    QList<std::pair<QByteArray, std::optional<QByteArray>>> m_saved;
};

// A further server in a folder of its own, stopped when the test ends.
struct ExtraServer {
    QString dir;
    ~ExtraServer() { server("stop", dir); }
};

// What the Audio tab shows of the inputs: the Input card's device, and the
// "Available Devices" input rows, " (Default)" added where the row carries
// the mark.
struct InputsShown {
    QString card;
    QStringList rows;
};

InputsShown inputsShown(const AudioTab& tab)
{
    InputsShown shown;
    const auto* card = tab.findChild<QWidget*>(QStringLiteral("inputCard"));
    if (card && card->isVisibleTo(&tab))
        shown.card = card->findChild<QLabel*>(QStringLiteral("deviceName"))->text();
    const auto* section = tab.findChild<QWidget*>(QStringLiteral("inputDevices"));
    if (!section || !section->isVisibleTo(&tab))
        return shown;
    for (const QWidget* row : section->findChildren<QWidget*>()) {
        if (!row->objectName().startsWith(QLatin1String("device:")) || !row->isVisibleTo(&tab))
            continue;
        QString text = row->findChild<QLabel*>(QStringLiteral("deviceName"))->text();
        if (row->findChild<QWidget*>(QStringLiteral("defaultBadge"))->isVisibleTo(&tab))
            text += QStringLiteral(" (Default)");
        shown.rows << text;
    }
    return shown;
}

} // namespace

TEST_F(AudioServer, DevicesAndDefaults)
{
    AudioProvider provider;
    const AudioSnapshot& s = passOnce(provider);

    ASSERT_EQ(s.allOutputDevices.size(), 2);
    EXPECT_EQ(s.allOutputDevices[0].name, QStringLiteral("Speakers"));
    EXPECT_EQ(s.allOutputDevices[1].name, QStringLiteral("Headphones"));
    ASSERT_EQ(s.allInputDevices.size(), 1) << "sink monitors are not inputs";
    EXPECT_EQ(s.allInputDevices[0].name, QStringLiteral("Microphone"));

    ASSERT_TRUE(s.defaultOutput);
    EXPECT_EQ(*s.defaultOutput, s.allOutputDevices[0]);
    ASSERT_TRUE(s.defaultInput);
    EXPECT_EQ(s.defaultInput->name, QStringLiteral("Microphone"));

    for (const auto& d : s.allOutputDevices + s.allInputDevices) {
        EXPECT_EQ(d.transport, AudioSnapshot::Device::TransportKind::virtual_) << d.name.toStdString();
        EXPECT_FLOAT_EQ(d.volume, 1.0f);
        EXPECT_FALSE(d.isMuted);
        EXPECT_GT(d.sampleRate, 0);
        EXPECT_EQ(d.channelCount, 2);
    }
    EXPECT_EQ(provider.history().size(), 1);
}

TEST_F(AudioServer, VolumeAndMuteShowAtTheNextPass)
{
    AudioProvider provider;
    passOnce(provider);
    ASSERT_TRUE(run("pactl", {"set-sink-volume", "headphones", "50%"}));
    ASSERT_TRUE(run("pactl", {"set-sink-mute", "headphones", "1"}));
    ASSERT_TRUE(run("pactl", {"set-source-volume", "mic", "150%"}));

    const AudioSnapshot& s = passOnce(provider);
    const auto* headphones = findDevice(s.allOutputDevices, "Headphones");
    ASSERT_TRUE(headphones);
    EXPECT_FLOAT_EQ(headphones->volume, 0.5f);
    EXPECT_TRUE(headphones->isMuted);
    const auto* mic = findDevice(s.allInputDevices, "Microphone");
    ASSERT_TRUE(mic);
    EXPECT_FLOAT_EQ(mic->volume, 1.5f) << "amplified volume is kept";
    EXPECT_FALSE(s.defaultOutput->isMuted);

    ASSERT_TRUE(run("pactl", {"set-sink-volume", "headphones", "100%"}));
    ASSERT_TRUE(run("pactl", {"set-sink-mute", "headphones", "0"}));
    ASSERT_TRUE(run("pactl", {"set-source-volume", "mic", "100%"}));
}

TEST_F(AudioServer, PlayingClientIsAnOutputUserUntilItEnds)
{
    AudioProvider provider;
    const QString name = QStringLiteral("halvorin-test-player");
    {
        Client player("pacat", {"--playback", "--client-name=" + name, "--device=speakers", "--raw", "/dev/zero"});
        ASSERT_TRUE(passUntil(provider, [&](const AudioSnapshot& s) { return findProcess(s, name); }));
        const auto* p = findProcess(provider.current(), name);
        EXPECT_TRUE(p->usesOutput);
        EXPECT_FALSE(p->usesInput);
        ASSERT_TRUE(p->pid);
        EXPECT_EQ(*p->pid, player.process.processId());
        EXPECT_TRUE(p->id.startsWith(QStringLiteral("proc-"))) << p->id.toStdString();
    }
    EXPECT_TRUE(passUntil(provider, [&](const AudioSnapshot& s) { return !findProcess(s, name); }));
}

TEST_F(AudioServer, RecordingClientIsAnInputUser)
{
    AudioProvider provider;
    const QString name = QStringLiteral("halvorin-test-recorder");
    Client recorder("parec", {"--client-name=" + name, "--device=mic", "--raw"});
    ASSERT_TRUE(passUntil(provider, [&](const AudioSnapshot& s) { return findProcess(s, name); }));
    const auto* p = findProcess(provider.current(), name);
    EXPECT_TRUE(p->usesInput);
    EXPECT_FALSE(p->usesOutput);
}

// Every whole percent the mixer sets reads as the mixer shows it (the server
// stores most of them a hair low: 45 % is 29491/65536). With
// HALVORIN_VOLUME_TABLE set, the comparison is written there as a table.
TEST_F(AudioServer, EveryWholePercentReadsAsTheMixerShowsIt)
{
    AudioProvider provider;
    const QRegularExpression channel(QStringLiteral("(\\d+)\\s*/\\s*(\\d+)%"));
    QStringList table{QStringLiteral("| set | pactl raw | pactl | scalar read | ours | truncated |"),
                      QStringLiteral("|---|---|---|---|---|---|")};
    for (int percent = 0; percent <= 100; ++percent) {
        SCOPED_TRACE(percent);
        ASSERT_TRUE(run("pactl", {"set-sink-volume", "headphones", QString::number(percent) + '%'}));
        const auto shown = output("pactl", {"get-sink-volume", "headphones"});
        ASSERT_TRUE(shown);
        const QRegularExpressionMatch m = channel.match(*shown);
        ASSERT_TRUE(m.hasMatch()) << shown->toStdString();
        const auto* headphones = findDevice(passOnce(provider).allOutputDevices, "Headphones");
        ASSERT_TRUE(headphones);
        const auto ours = wholeVolumePercent(headphones->volume);
        ASSERT_TRUE(ours);
        EXPECT_EQ(*ours, m.captured(2).toLongLong()) << shown->toStdString();
        table << QStringLiteral("| %1 | %2 | %3% | %4 | %5% | %6% |")
                     .arg(percent)
                     .arg(m.captured(1))
                     .arg(m.captured(2))
                     .arg(static_cast<double>(headphones->volume), 0, 'f', 6)
                     .arg(*ours)
                     .arg(static_cast<long long>(headphones->volume * 100.0f));
    }
    ASSERT_TRUE(run("pactl", {"set-sink-volume", "headphones", "100%"}));
    if (const QString path = env("HALVORIN_VOLUME_TABLE"); !path.isEmpty()) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write((table.join('\n') + '\n').toUtf8());
    }
}

// The Input card and the input list agree: a monitor that is the default
// source is listed and marked, beside a real microphone as on a machine
// without one; the other sink's monitor stays out.
TEST_F(AudioServer, AMonitorThatIsTheDefaultSourceIsListedAndMarkedAsTheInput)
{
    ASSERT_TRUE(run("pactl", {"set-default-source", "speakers.monitor"}));
    struct Restore {
        ~Restore() { run("pactl", {"set-default-source", "mic"}); }
    } restore;
    {
        SCOPED_TRACE("chosen beside a microphone");
        AudioProvider provider;
        AudioTab tab(provider);
        const AudioSnapshot& s = passOnce(provider);
        ASSERT_TRUE(s.defaultInput);
        EXPECT_EQ(s.defaultInput->name, QStringLiteral("Monitor of Speakers"));
        const InputsShown shown = inputsShown(tab);
        EXPECT_EQ(shown.card, QStringLiteral("Monitor of Speakers"));
        EXPECT_EQ(shown.rows, (QStringList{"Monitor of Speakers (Default)", "Microphone"}));
    }

    // The server's own choice where there is no microphone.
    const QString dir = env("HALVORIN_PULSE_DIR") + QStringLiteral("/no-mic");
    ASSERT_TRUE(QDir().mkpath(dir));
    ExtraServer extra{dir};
    ASSERT_TRUE(server("start-without-mic", dir));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PULSE_SERVER", "unix:" + dir + "/pulse.sock");
    const auto info = output("pactl", {"info"}, environment);
    ASSERT_TRUE(info && info->contains(QStringLiteral("Default Source: speakers.monitor"))) << info.value_or("").toStdString();
    {
        SCOPED_TRACE("no microphone");
        ScopedEnvironment scoped(environment, {"PULSE_SERVER"});
        AudioProvider provider;
        AudioTab tab(provider);
        passOnce(provider);
        const InputsShown shown = inputsShown(tab);
        EXPECT_EQ(shown.card, QStringLiteral("Monitor of Speakers"));
        EXPECT_EQ(shown.rows, (QStringList{"Monitor of Speakers (Default)"}));
    }
}

// The server is found where the library's own clients find it, with no
// PULSE_SERVER: in PULSE_RUNTIME_PATH, or without XDG_RUNTIME_DIR in the
// fallback under the home folder.
TEST_F(AudioServer, FoundWhereItsOwnClientsFindIt)
{
    const QStringList names{"PULSE_SERVER", "PULSE_RUNTIME_PATH", "XDG_RUNTIME_DIR", "HOME", "XDG_CONFIG_HOME",
                            "PULSE_CONFIG_PATH", "PULSE_STATE_PATH", "PULSE_CLIENTCONFIG"};
    struct Case {
        const char* folder;
        bool runtimePath;
    };
    for (const Case& c : {Case{"runtime-path", true}, Case{"no-xdg-runtime", false}}) {
        SCOPED_TRACE(c.folder);
        const QString dir = env("HALVORIN_PULSE_DIR") + '/' + c.folder;
        ASSERT_TRUE(QDir().mkpath(dir + "/home/.config"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString& name : names)
            environment.remove(name);
        environment.insert("HOME", dir + "/home");
        if (c.runtimePath)
            environment.insert("PULSE_RUNTIME_PATH", dir + "/runtime");
        ExtraServer extra{dir};
        ASSERT_TRUE(server("start-runtime", dir, environment));

        ScopedEnvironment scoped(environment, names);
        AudioProvider provider;
        const AudioSnapshot& s = passOnce(provider);
        EXPECT_EQ(s.allOutputDevices.size(), 2);
        EXPECT_TRUE(s.defaultOutput);
    }
}

// Where nothing answers, each attempt builds a whole client to learn that
// again: over an hour of readings on the provider's own clock the attempts
// thin out, yet a server that starts at the worst moment (just after an
// attempt found nothing) is found within 12 s.
TEST_F(AudioServer, AServerThatStartsAnHourLaterIsFoundWithin12Seconds)
{
    const QString dir = env("HALVORIN_PULSE_DIR") + QStringLiteral("/an-hour-later");
    ASSERT_TRUE(QDir().mkpath(dir));
    ExtraServer later{dir};
    // Until the server starts, its socket hangs up at once: an attempt, counted.
    QLocalServer notYet;
    ASSERT_TRUE(notYet.listen(dir + QStringLiteral("/pulse.sock")));
    int attempts = 0;
    QObject::connect(&notYet, &QLocalServer::newConnection, [&] {
        while (QLocalSocket* s = notYet.nextPendingConnection()) {
            ++attempts;
            s->abort();
            s->deleteLater();
        }
    });
    QProcessEnvironment environment;
    environment.insert("PULSE_SERVER", "unix:" + dir + "/pulse.sock");
    ScopedEnvironment scoped(environment, {"PULSE_SERVER"});

    Dunmorra::Test::ManualClock clock;
    AudioProvider provider({}, AudioNameLookup::system(), clock);
    const auto pass = [&]() -> const AudioSnapshot& { return pacedPass(provider, clock); };
    constexpr int kAnHour = 3600 / 3;
    for (int i = 0; i < kAnHour; ++i)
        ASSERT_EQ(pass(), AudioSnapshot::empty());
    EXPECT_GE(attempts, kAnHour / 10) << "it kept trying";
    EXPECT_LE(attempts, kAnHour / 2) << "one attempt a reading";

    const int before = attempts;
    for (int i = 0; i < 20 && attempts == before; ++i)
        pass();
    ASSERT_GT(attempts, before) << "no attempt in a minute";
    notYet.close();
    ASSERT_TRUE(server("start", dir));
    int passes = 1;
    while (pass().allOutputDevices.size() != 2 && passes < 40)
        ++passes;
    EXPECT_LE(passes * 3, 12) << "found after " << passes * 3 << " s";
}

// A server restarted mid-session (an update, `pulseaudio -k`, the user's
// service restarted) is back in the tab and the popup's row at the first
// reading once it answers again, however many attempts failed before the
// session first found it: here it starts half a minute after Halvorin, as
// at a login where the sound server comes up late.
TEST_F(AudioServer, AServerThatRestartsIsBackAtTheFirstReadingAfter)
{
    const QString dir = env("HALVORIN_PULSE_DIR") + QStringLiteral("/restarts");
    ASSERT_TRUE(QDir().mkpath(dir));
    ExtraServer restarting{dir};
    QProcessEnvironment environment;
    environment.insert("PULSE_SERVER", "unix:" + dir + "/pulse.sock");
    ScopedEnvironment scoped(environment, {"PULSE_SERVER"});

    Dunmorra::Test::ManualClock clock;
    AudioProvider provider({}, AudioNameLookup::system(), clock);
    AudioTab tab(provider);
    const auto pass = [&]() -> const AudioSnapshot& { return pacedPass(provider, clock); };
    // The tab's Output card and the popup's Audio row, as a user reads them.
    const auto shown = [&] {
        const auto* card = tab.findChild<QWidget*>(QStringLiteral("outputCard"));
        const QString device = card->isVisibleTo(&tab) ? card->findChild<QLabel*>(QStringLiteral("deviceName"))->text()
                                                       : QStringLiteral("(no card)");
        return (device + QStringLiteral(" | ") + PopoverTexts::audioSummary(provider.current())).toStdString();
    };
    const std::string playing = "Speakers | Speakers  100%";
    const std::string silent = "(no card) | \u2014";

    // Half a minute with nothing to find: the attempts thin out.
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(pass(), AudioSnapshot::empty());
    ASSERT_TRUE(server("start", dir));
    int passes = 1;
    while (pass().allOutputDevices.size() != 2 && passes < 4)
        ++passes;
    ASSERT_EQ(shown(), playing) << "found within 12 s";

    // Each time one attempt fails while the server is away, and only that
    // one counts: the next reading tries again.
    for (int restart = 1; restart <= 3; ++restart) {
        SCOPED_TRACE(restart);
        ASSERT_TRUE(server("stop", dir));
        EXPECT_EQ(pass(), AudioSnapshot::empty()) << "read while the server is away";
        EXPECT_EQ(shown(), silent);
        ASSERT_TRUE(server("start", dir));
        EXPECT_EQ(pass().allOutputDevices.size(), 2) << "back at the first reading";
        EXPECT_EQ(shown(), playing);
    }
}

// Last: these stop and restart the server under the provider's connection.
TEST_F(AudioServer, StalledServerGivesAnEmptyReadingAndRecovers)
{
    AudioProvider provider;
    ASSERT_FALSE(passOnce(provider).allOutputDevices.isEmpty());
    ASSERT_TRUE(server("pause"));
    EXPECT_EQ(passOnce(provider), AudioSnapshot::empty()) << "the deadline ends a reading nobody answers";
    ASSERT_TRUE(server("resume"));
    EXPECT_TRUE(passUntil(provider, [](const AudioSnapshot& s) { return s.allOutputDevices.size() == 2; }));
}

TEST_F(AudioServer, ServerGoneGivesAnEmptySnapshotAndComingBackRestoresIt)
{
    AudioProvider provider;
    ASSERT_EQ(passOnce(provider).allOutputDevices.size(), 2);
    ASSERT_TRUE(server("kill"));
    EXPECT_EQ(passOnce(provider), AudioSnapshot::empty());
    EXPECT_EQ(passOnce(provider), AudioSnapshot::empty()) << "keeps trying without a server";
    ASSERT_TRUE(server("start"));
    EXPECT_TRUE(passUntil(provider, [](const AudioSnapshot& s) {
        return s.allOutputDevices.size() == 2 && s.defaultOutput;
    }));
}
