#include "LoopbackHttp.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <future>

namespace tallyhawk {

namespace {

// The request's body once its headers and all of its Content-Length came.
bool Complete(const QByteArray& data, std::string& body) {
    const qsizetype end = data.indexOf("\r\n\r\n");
    if (end < 0) {
        return false;
    }
    const QByteArray head = data.left(end).toLower();
    const qsizetype at = head.indexOf("content-length:");
    const qsizetype length =
        at < 0 ? 0 : head.mid(at + 15, head.indexOf("\r\n", at) - at - 15).trimmed().toLongLong();
    if (data.size() < end + 4 + length) {
        return false;
    }
    body = data.mid(end + 4, length).toStdString();
    return true;
}

QByteArray Answer(const HttpReply& reply) {
    const std::string text = "HTTP/1.1 " + std::to_string(reply.Status) + " Scripted\r\n" +
                             reply.Headers +
                             "Content-Length: " + std::to_string(reply.Body.size()) +
                             "\r\nConnection: close\r\n\r\n" + reply.Body;
    return QByteArray::fromStdString(text);
}

}  // namespace

LoopbackHttp::LoopbackHttp() {
    std::promise<std::uint16_t> port;
    auto* server = new QTcpServer;
    server_ = server;
    server->moveToThread(&thread_);
    QObject::connect(&thread_, &QThread::started, server, [this, server, &port] {
        server->listen(QHostAddress::LocalHost, 0);
        QObject::connect(server, &QTcpServer::newConnection, server, [this, server] {
            while (QTcpSocket* socket = server->nextPendingConnection()) {
                auto* data = new QByteArray;
                QObject::connect(socket, &QObject::destroyed, [data] { delete data; });
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, data] {
                    data->append(socket->readAll());
                    std::string body;
                    if (!Complete(*data, body)) {
                        return;
                    }
                    data->clear();
                    const HttpReply reply = NextReply(body);
                    if (!reply.Never) {
                        socket->write(Answer(reply));
                        socket->disconnectFromHost();
                    }
                });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        port.set_value(server->serverPort());
    });
    std::future<std::uint16_t> listening = port.get_future();
    thread_.start();
    port_ = listening.get();
}

LoopbackHttp::~LoopbackHttp() {
    thread_.quit();
    thread_.wait();
    delete server_;
}

std::string LoopbackHttp::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackHttp::Script(std::vector<HttpReply> replies) {
    const std::lock_guard<std::mutex> lock(mutex_);
    script_.assign(replies.begin(), replies.end());
}

std::vector<LoopbackHttp::Request> LoopbackHttp::Requests() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

HttpReply LoopbackHttp::NextReply(const std::string& body) {
    const std::lock_guard<std::mutex> lock(mutex_);
    requests_.push_back({body, std::chrono::steady_clock::now()});
    if (script_.empty()) {
        return {};
    }
    HttpReply reply = script_.front();
    script_.pop_front();
    return reply;
}

}  // namespace tallyhawk
