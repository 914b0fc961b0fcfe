/*
 * Makes short-lived certificates by running openssl, and answers HTTPS requests on the loopback
 * address from a single background thread. Each connection is accepted, put through the TLS
 * handshake, read, recorded, answered and closed before the next one is taken. The test thread and
 * the server thread share the set response and the list of requests under one mutex, and an atomic
 * flag ends the loop. The certificate files must exist before a server is built, because its
 * constructor loads them. Two small helpers provide ports for the cases where no answer comes.
 */
#include "tests/app/TlsTestServer.h"

#include <arpa/inet.h>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Orb::test {

namespace fs = std::filesystem;

namespace {

// The command's output is thrown away, so a failure shows only as a result other than 0.
int Run(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str());
}

// A socket on 127.0.0.1 at a port the system picks; the port is written to port.
int BindLoopback(int& port) {
    // The socket that comes back is bound but not yet listening, and the caller must close it. On
    // failure the result is -1 and port is left as it was.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) {
        return -1;
    }
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the system to choose; getsockname below reads the choice back in network byte
    // order.
    addr.sin_port = 0;
    socklen_t len = sizeof(addr);
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        close(fd);
        return -1;
    }
    port = ntohs(addr.sin_port);
    return fd;
}

} // namespace

TestPki::TestPki(fs::path dir) : dir_(std::move(dir)) {
    const std::string d = dir_.string();
    // With -nodes the keys have no passphrase, so openssl does not stop to ask for one.
    const std::string ec = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
    {
        // Each stream is a temporary that closes at the end of its statement, so the text is on
        // disk before openssl reads it.
        std::ofstream(dir_ / "server.ext") << "subjectAltName=IP:127.0.0.1,DNS:localhost\n"
                                              "basicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n";
        std::ofstream(dir_ / "wronghost.ext") << "subjectAltName=DNS:wrong.example\n"
                                                 "basicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n";
    }
    // For "server" this writes server.key and server.csr, then signs the request with the
    // extensions in server.ext to make server.pem.
    auto signedBy = [&](const std::string& name) {
        return Run("openssl req -new" + ec + " -keyout " + d + "/" + name + ".key -out " + d + "/" + name +
                   ".csr -subj /CN=" + name) == 0 &&
               Run("openssl x509 -req -days 2 -in " + d + "/" + name + ".csr -CA " + d + "/ca.pem -CAkey " +
                   d + "/ca.key -CAcreateserial -out " + d + "/" + name + ".pem -extfile " + d + "/" + name +
                   ".ext") == 0;
    };
    // The authority comes first because signedBy needs ca.pem and ca.key. The first command that
    // fails stops the chain and leaves ok_ false.
    ok_ = Run("openssl req -x509 -days 2" + ec + " -keyout " + d + "/ca.key -out " + d +
              "/ca.pem -subj '/CN=Orb Test CA'") == 0 &&
          signedBy("server") && signedBy("wronghost") &&
          Run("openssl req -x509 -days 2" + ec + " -keyout " + d + "/self.key -out " + d +
              "/self.pem -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1") == 0;
}

std::string RecordedRequest::Header(const std::string& name) const {
    for (const auto& [k, v] : headers) {
        if (strcasecmp(k.c_str(), name.c_str()) == 0) {
            return v;
        }
    }
    return {};
}

// Any early return leaves port_ at 0, which is what Ok tests, and starts no thread.
TlsTestServer::TlsTestServer(const fs::path& cert, const fs::path& key) {
    std::signal(SIGPIPE, SIG_IGN); // a client that hangs up on a refused handshake must not end the tests
    SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
    if (!ctx || SSL_CTX_use_certificate_chain_file(ctx, cert.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(ctx, key.c_str(), SSL_FILETYPE_PEM) != 1) {
        // SSL_CTX_free accepts null, so this also covers a failed SSL_CTX_new. ctx_ is still null
        // here, so the destructor does not free the context twice.
        SSL_CTX_free(ctx);
        return;
    }
    ctx_ = ctx;
    int port = 0;
    listenFd_ = BindLoopback(port);
    if (listenFd_ < 0 || listen(listenFd_, 8) != 0) {
        return;
    }
    port_ = port;
    thread_ = std::thread([this] { Serve(); });
}

TlsTestServer::~TlsTestServer() {
    // The thread uses the socket and the context, so it must be joined before either is released.
    stop_ = true;
    if (thread_.joinable()) {
        thread_.join();
    }
    if (listenFd_ >= 0) {
        close(listenFd_);
    }
    SSL_CTX_free(static_cast<SSL_CTX*>(ctx_));
}

void TlsTestServer::Respond(int status, std::string body) {
    std::lock_guard lock(mutex_);
    status_ = status;
    body_ = std::move(body);
}

std::vector<RecordedRequest> TlsTestServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void TlsTestServer::Serve() {
    while (!stop_) {
        pollfd p{listenFd_, POLLIN, 0};
        // The 20 ms limit lets the loop look at stop_ again while no client connects.
        if (poll(&p, 1, 20) <= 0) {
            continue;
        }
        int fd = accept(listenFd_, nullptr, nullptr);
        if (fd < 0) {
            continue;
        }
        timeval tv{2, 0}; // a client that stops talking does not hold the server
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof(tv));
        SSL* ssl = SSL_new(static_cast<SSL_CTX*>(ctx_));
        SSL_set_fd(ssl, fd);
        if (SSL_accept(ssl) == 1) {
            std::string in;
            char buf[4096];
            size_t headerEnd = std::string::npos;
            size_t contentLength = 0;
            while (true) {
                // Testing before the read avoids waiting for bytes that will not come. With
                // headerEnd at 100 and a length of 20, the request is complete at 124 bytes, 4 of
                // them the blank-line mark.
                if (headerEnd != std::string::npos && in.size() >= headerEnd + 4 + contentLength) {
                    break;
                }
                int n = SSL_read(ssl, buf, sizeof(buf));
                if (n <= 0) {
                    break;
                }
                in.append(buf, static_cast<size_t>(n));
                if (headerEnd == std::string::npos &&
                    (headerEnd = in.find("\r\n\r\n")) != std::string::npos) {
                    const std::string head = in.substr(0, headerEnd);
                    const auto cl = head.find("Content-Length: ");
                    if (cl != std::string::npos) {
                        // 16 is the length of "Content-Length: ". Without that header the length
                        // stays 0 and reading ends with the headers.
                        contentLength = std::strtoul(head.c_str() + cl + 16, nullptr, 10);
                    }
                }
            }
            RecordedRequest r;
            if (headerEnd != std::string::npos) {
                size_t pos = in.find("\r\n");
                r.requestLine = in.substr(0, pos);
                // pos rests on the line break before the next header. In "GET / HTTP/1.1\r\nA:
                // b\r\n\r\n" it starts at 14, next is 20 and the line is "A: b"; 20 is also
                // headerEnd, so the loop ends.
                while (pos < headerEnd) {
                    const size_t next = in.find("\r\n", pos + 2);
                    const std::string line = in.substr(pos + 2, next - pos - 2);
                    const auto colon = line.find(':');
                    if (colon != std::string::npos) {
                        r.headers.emplace_back(line.substr(0, colon),
                                               line.substr(line.find_first_not_of(' ', colon + 1)));
                    }
                    pos = next;
                }
                r.body = in.substr(headerEnd + 4);
            }
            std::string out;
            if (headerEnd != std::string::npos) {
                std::lock_guard lock(mutex_);
                // Recorded before the answer is sent, so a client that has its response can
                // already be found in Requests.
                requests_.push_back(r);
                // A HEAD answer states the body's length but leaves the body out.
                const bool head = r.requestLine.rfind("HEAD ", 0) == 0;
                out = "HTTP/1.1 " + std::to_string(status_) + " Test\r\nContent-Type: application/json\r\n" +
                      "Content-Length: " + std::to_string(body_.size()) + "\r\nConnection: close\r\n\r\n" +
                      (head ? std::string() : body_);
            }
            SSL_write(ssl, out.data(), static_cast<int>(out.size()));
            SSL_shutdown(ssl);
        }
        SSL_free(ssl);
        // SSL_free does not close a descriptor given through SSL_set_fd, so it is closed here.
        close(fd);
    }
}

SilentServer::SilentServer() {
    fd_ = BindLoopback(port_);
    if (fd_ >= 0) {
        listen(fd_, 8); // the kernel completes the connection; nobody ever reads from it
    }
}

SilentServer::~SilentServer() {
    if (fd_ >= 0) {
        close(fd_);
    }
}

int UnusedPort() {
    int port = 0;
    // The socket is closed without ever listening, so a connection to the port is refused. The
    // port is not reserved after the return, and it is 0 if binding failed.
    int fd = BindLoopback(port);
    if (fd >= 0) {
        close(fd);
    }
    return port;
}

} // namespace Orb::test
