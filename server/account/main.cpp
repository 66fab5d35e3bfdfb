/*
 * Parses the command line, then either runs one operator subcommand and exits or serves requests
 * until SIGTERM or SIGINT. Both paths open the store from the same options, and an exception from
 * either ends in `main` as a message and an exit code.
 */
#include <cstdio>
#include <iostream>
#include <utility>  // before Asio, which uses std::exchange without it

#include <CLI/CLI.hpp>
#include <boost/asio/signal_set.hpp>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "http_server.h"
#include "operator_commands.h"

namespace {

using namespace marvek;
using namespace marvek::account;

struct Options {
    std::string dataFolder;
    std::string listen;
    std::string database;
    std::string certificate;
    std::string key;
};

// The locals are destroyed in reverse order, so the server, whose handler refers to `service`,
// goes before it and the store goes last; keep that order.
int Serve(const Options& options) {
    const ServiceSettings settings = LoadSettings(ProgramFolder() / kSettingsFile, options.dataFolder);
    const auto store = Store::Open(options.dataFolder, options.database);
    AccountService service(*store, settings, options.dataFolder);

    boost::asio::io_context context(1);
    const auto tls = options.certificate.empty() ? nullptr : ServerTls(options.certificate, options.key);
    HttpServer server(context, ParseListenAddress(options.listen), tls,
                      [&service](const Request& request) { return service.Answer(request); });
    boost::asio::signal_set signals(context, SIGTERM, SIGINT);
    // Waits once: after the signal no wait is pending to keep `context.run` from returning when
    // the server's work ends.
    signals.async_wait([&server](const boost::system::error_code& error, int) {
        if (error) return;
        LogInfo("Stopping: the replies in flight finish, then the database closes");
        server.Stop();
    });
    server.Start();
    // Printed after `Start` and flushed, so that a program reading the output learns the port even
    // when the address asked for port 0.
    std::cout << "listening on " << server.Url() << std::endl;
    context.run();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App commandLine("The account service of Marvek: accounts, leaders, rooms and pictures.", "marvek-service");
    Options options;
    commandLine.add_option("--data-dir", options.dataFolder, "Keep the database and the pictures here")->required();
    commandLine.add_option("--listen", options.listen, "ADDRESS:PORT to serve on; port 0 lets the system choose");
    commandLine.add_option("--database", options.database, "A PostgreSQL connection string, in place of SQLite");
    auto* certificate =
        commandLine.add_option("--certificate", options.certificate, "Serve HTTPS with this PEM certificate chain");
    auto* key = commandLine.add_option("--key", options.key, "The PEM private key of the certificate");
    // Either option alone is a parse error, so `Serve` needs to test only the certificate.
    certificate->needs(key);
    key->needs(certificate);
    OperatorCommands commands(commandLine);
    commandLine.require_subcommand(0, 1);
    CLI11_PARSE(commandLine, argc, argv);

    try {
        if (commands.Chosen()) {
            const auto store = Store::Open(options.dataFolder, options.database);
            return commands.Run(*store, options.dataFolder);
        }
        // `required()` on `--listen` would also demand it of the subcommands; thrown here, it
        // still exits like a parse error.
        if (options.listen.empty()) throw CLI::RequiredError("--listen");
        return Serve(options);
    } catch (const CLI::Error& error) {
        return commandLine.exit(error);
    } catch (const std::exception& error) {
        LogError("marvek-service: {}", error.what());
        return 1;
    }
}
