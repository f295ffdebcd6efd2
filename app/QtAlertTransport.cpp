/*
 * Sends web requests from a worker thread and hands their outcomes back through a list under a
 * mutex. Send queues a call on that thread's event loop, where the poster starts the request; when
 * the reply finishes, its handler fills an answer and appends it to the shared list, which Answers
 * empties. Shutdown has a fixed order: the loop stops, the thread ends, and then the poster is
 * deleted.
 */
#include "app/QtAlertTransport.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <functional>
#include <utility>

namespace tallyhawk {

namespace {

// A longer body is cut at 65536 bytes, not refused.
constexpr qint64 kMostAnswerBytes = 64 * 1024;

// Qt's own texts may quote the URL, and with it the token; these never do.
std::string FailureText(QNetworkReply::NetworkError error) {
    switch (error) {
        // An expired transfer timeout aborts the reply, which Qt reports as a cancelled operation.
        case QNetworkReply::OperationCanceledError:
        case QNetworkReply::TimeoutError:
            return "no answer in time";
        case QNetworkReply::ConnectionRefusedError:
            return "the connection was refused";
        case QNetworkReply::RemoteHostClosedError:
            return "the server closed the connection";
        case QNetworkReply::HostNotFoundError:
            return "the host was not found";
        case QNetworkReply::SslHandshakeFailedError:
            return "the TLS handshake failed (certificate?)";
        default:
            return "network error " + std::to_string(static_cast<int>(error));
    }
}

}  // namespace

// Posts on its thread; each answer is put where the owner's thread collects it.
class AlertPoster : public QObject {
  public:
    using Deliver = std::function<void(AlertAnswer)>;
    explicit AlertPoster(Deliver deliver) : deliver_(std::move(deliver)) {}

    void Post(const AlertRequest& request) {
        // Made at the first Post, which runs on the poster's thread, so the manager belongs to
        // that thread from the start.
        if (manager_ == nullptr) {
            manager_ = new QNetworkAccessManager(this);
        }
        QNetworkRequest http(QUrl(QString::fromStdString(request.Url)));
        http.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        http.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Tallyhawk"));
        // a redirect could lead a token from https to anywhere: none is followed
        http.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                          QNetworkRequest::ManualRedirectPolicy);
        // Qt reads this number as milliseconds, and zero means no timeout.
        http.setTransferTimeout(static_cast<int>(request.Timeout.count()));
        QNetworkReply* reply = manager_->post(http, QByteArray::fromStdString(request.Body));
        // Only the id is kept, since the request may be gone when the reply finishes.
        const std::uint64_t id = request.Id;
        connect(reply, &QNetworkReply::finished, this, [this, reply, id] {
            // The reply is still emitting its signal here, so it can't be deleted at once.
            reply->deleteLater();
            AlertAnswer answer;
            answer.Id = id;
            const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
            answer.Status = status.isValid() ? status.toInt() : 0;
            answer.Body = reply->read(kMostAnswerBytes).toStdString();
            answer.RetryAfter = reply->rawHeader("Retry-After").toStdString();
            // Status 0 means no HTTP status arrived. A 404 has one, so Failure stays empty and the
            // caller judges the status.
            if (answer.Status == 0) {
                answer.Failure = FailureText(reply->error());
            }
            deliver_(std::move(answer));
        });
    }

  private:
    Deliver deliver_;
    QNetworkAccessManager* manager_ = nullptr;
};

QtAlertTransport::QtAlertTransport() {
    // Runs on the worker thread, hence the lock; the captured pointer keeps the list alive as long
    // as the poster.
    poster_ = new AlertPoster([shared = shared_](AlertAnswer answer) {
        const std::lock_guard<std::mutex> lock(shared->Mutex);
        shared->Answers.push_back(std::move(answer));
    });
    poster_->moveToThread(&thread_);
    thread_.setObjectName(QStringLiteral("alerts"));
    thread_.start();
}

QtAlertTransport::~QtAlertTransport() {
    thread_.quit();
    thread_.wait();
    delete poster_;  // its thread has ended: nothing else can reach it
}

void QtAlertTransport::Send(AlertRequest request) {
    QMetaObject::invokeMethod(
        poster_, [poster = poster_, request = std::move(request)] { poster->Post(request); },
        Qt::QueuedConnection);
}

std::vector<AlertAnswer> QtAlertTransport::Answers() {
    const std::lock_guard<std::mutex> lock(shared_->Mutex);
    // Leaves an empty list behind, so each answer is handed out once.
    return std::exchange(shared_->Answers, {});
}

}  // namespace tallyhawk
