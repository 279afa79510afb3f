// Receiving one companion message that carries a 64 KB script: unescaping, JSON and
// dispatch to the observer. Target: under 1 ms per message.
#include "messaging/KTSchemeCommunicationCenter.h"
#include "messaging/StringEscaping.h"
#include "platform/UrlSchemes.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {
class NoUrlSchemes : public UrlSchemes
{
public:
    // Reports success without opening anything, so no other program is started.
    bool openUrl(const QString&) override { return true; }
    QString applicationForUrl(const QString&) const override { return {}; }
};

// A script as people write them: words, quotes, line breaks; optionally non-ASCII text.
QString script(qsizetype bytes, bool nonAscii)
{
    const QString line = nonAscii ? QStringLiteral("display dialog \"Grüße aus Köln — ÿ\"\n")
                                  : QStringLiteral("tell application \"Finder\" to activate\n");
    // The size is counted in UTF-8 bytes, and whole lines are added until it is reached. The ASCII
    // line has 38 bytes, so 64 KB takes 1,725 lines, or 65,550 bytes. The other line has 36
    // characters but 42 bytes and takes 1,561 lines.
    const qsizetype lineBytes = line.toUtf8().size();
    QString text;
    for (qsizetype size = 0; size < bytes; size += lineBytes)
        text += line;
    return text;
}

// The library may call this several times while it settles on an iteration count, so each call
// sets up its own center and clears the shared instance again.
void handleUrlString(benchmark::State& state, bool nonAscii)
{
    NoUrlSchemes schemes;
    UrlSchemes::setInstance(&schemes);
    KTSchemeCommunicationCenter center;
    center.setUrlSchemeForReceiving(QStringLiteral("orvex-com"));
    QObject observer;
    qsizetype received = 0;
    center.addObserver(
        &observer,
        [&received](const KTRemoteAction& action) -> std::optional<KTRemoteAction> {
            // The sum stays 0 unless the message got through unescaping and parsing to this
            // observer with its script, which is what the check after the loop relies on.
            received += action.stringForParameter(QStringLiteral("script")).size();
            return std::nullopt;
        },
        QStringLiteral("executeApplescript"));

    KTRemoteAction action(QStringLiteral("executeApplescript"));
    action.setValue(script(64 * 1024, nonAscii), QStringLiteral("script"));
    // The message is built and escaped once, outside the timed loop, so only the receiving side is
    // measured.
    const QString url = QStringLiteral("orvex-com:")
        + StringEscaping::stringByAddingEscapeCharacters(action.jsonRepresentation());

    for (auto _ : state) {
        const bool handled = center.handleUrlString(url);
        benchmark::DoNotOptimize(handled);
    }
    if (received == 0)
        state.SkipWithError("the observer never saw the script");
    state.counters["url_bytes"] = double(url.size());
    state.SetBytesProcessed(int64_t(state.iterations()) * url.size());
    UrlSchemes::setInstance(nullptr);
}
} // namespace

BENCHMARK_CAPTURE(handleUrlString, ascii_64k, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(handleUrlString, non_ascii_64k, true)->Unit(benchmark::kMicrosecond);

// Written out instead of using BENCHMARK_MAIN so that the application object exists while the
// benchmarks run.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
