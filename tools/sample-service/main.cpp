#include "sample-service/SampleServer.h"

#include <QCoreApplication>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int usageError = 2;

int fail(const QString& message, int code)
{
    std::fprintf(stderr, "brantolle-sample-service: %s\n", qUtf8Printable(message));
    return code;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const auto parsed
        = ServiceOptions::parse(application.arguments(), QStringLiteral(BRANTOLLE_SAMPLE_DATA_DIR));
    if (parsed.helpRequested) {
        std::fputs(qUtf8Printable(parsed.message), stdout);
        return 0;
    }
    if (!parsed.options)
        return fail(parsed.message, usageError);

    QString error;
    const auto data = TournamentData::load(parsed.options->dataDirectory, &error);
    if (!data)
        return fail(u"--data: "_s + error, usageError);

    SampleServer server(*parsed.options, *data, stdout);
    if (!server.start(&error))
        return fail(error, 1);
    return application.exec();
}
