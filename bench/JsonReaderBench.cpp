// The JSON reader of incoming messages (simdjson, a parser per message) against
// QJsonDocument, each giving the QVariant values the channel hands on: a 64 KB script
// message, deep nesting and a long run of escapes. Any local program can send such text, so
// the adversarial cases count as much.
#include "messaging/JsonReader.h"
#include "messaging/KTRemoteAction.h"

#include <QJsonDocument>
#include <QVariantList>
#include <QVariantMap>

#include <benchmark/benchmark.h>

namespace {

QByteArray scriptMessage()
{
    const QString line = QStringLiteral("display dialog \"Grüße aus Köln — ÿ\"\n");
    QString script;
    while (script.toUtf8().size() < 64 * 1024)
        script += line;
    KTRemoteAction action(QStringLiteral("executeApplescript"));
    action.setValue(script, QStringLiteral("script"));
    return action.jsonRepresentation().toUtf8();
}

QByteArray deepNesting()
{
    // Within every reader's depth limit, so that each does the whole work.
    constexpr int depth = 500;
    return QByteArray(depth, '[') + QByteArray(depth, ']');
}

QByteArray longEscapes()
{
    QByteArray text = "{\"script\":\"";
    while (text.size() < 64 * 1024)
        text += "\\u00e9\\n\\\"\\\\\\ud83d\\ude00";
    return text + "\"}";
}

const QByteArray& input(int which)
{
    static const QByteArray inputs[] = { scriptMessage(), deepNesting(), longEscapes() };
    return inputs[which];
}

const char* const kNames[] = { "script message 64 KB", "nesting 500 deep", "escapes 64 KB" };

void reader(benchmark::State& state)
{
    const QByteArray& json = input(int(state.range(0)));
    for (auto _ : state) {
        auto value = JsonReader::read(json);
        if (!value)
            state.SkipWithError("refused");
        benchmark::DoNotOptimize(value);
    }
    state.SetLabel(kNames[state.range(0)]);
    state.SetBytesProcessed(int64_t(state.iterations()) * json.size());
}

void qtJson(benchmark::State& state)
{
    const QByteArray& json = input(int(state.range(0)));
    for (auto _ : state) {
        QJsonParseError error;
        const QVariant value = QJsonDocument::fromJson(json, &error).toVariant();
        if (error.error != QJsonParseError::NoError)
            state.SkipWithError("refused");
        benchmark::DoNotOptimize(value);
    }
    state.SetLabel(kNames[state.range(0)]);
    state.SetBytesProcessed(int64_t(state.iterations()) * json.size());
}

} // namespace

BENCHMARK(reader)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(qtJson)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
