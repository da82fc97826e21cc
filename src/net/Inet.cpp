#include "Inet.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QNetworkProxyFactory>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <chrono>

#include "core/Cp1252.h"
#include "net/CurlLoop.h"
#include "net/CurlTransfer.h"
#include "net/ProxyName.h"

namespace {

const QString HttpsScheme = QStringLiteral("https");

const QList<int> RedirectStatuses = {301, 302, 303, 307, 308};

bool isWebAddress(const QUrl& url)
{
    return url.isValid() && (url.scheme() == HttpsScheme || url.scheme() == QStringLiteral("http"))
           && !url.host().isEmpty();
}

int portOf(const QUrl& url)
{
    return url.port(url.scheme() == HttpsScheme ? 443 : 80);
}

// A redirect may move within the server that was asked, never to another host, port or scheme.
bool sameServer(const QUrl& a, const QUrl& b)
{
    return a.scheme() == b.scheme() && a.host() == b.host() && portOf(a) == portOf(b);
}

bool isSuccess(int status)
{
    return status >= 200 && status <= 299;
}

// An address without a scheme is the program's own kind, and goes over HTTPS; there is no plain HTTP to fall back
// on.
QUrl urlOf(const QString& address)
{
    const QString trimmed = address.trimmed();
    return QUrl(trimmed.contains(QStringLiteral("://")) ? trimmed : HttpsScheme + QStringLiteral("://") + trimmed);
}

// "scheme://user:password@host:port", as libcurl takes a proxy.
QByteArray
proxyAddress(const char* scheme, const QString& host, int port, const QString& user = {}, const QString& password = {})
{
    QByteArray address = QByteArray(scheme) + "://";
    if (!user.isEmpty()) {
        address += QUrl::toPercentEncoding(user) + ':' + QUrl::toPercentEncoding(password) + '@';
    }
    // An IPv6 address is written in brackets, so that its colons are not taken for the port's.
    address += host.contains(u':') ? '[' + host.toUtf8() + ']' : host.toUtf8();
    return address + ':' + QByteArray::number(port);
}

} // namespace

struct Inet::Transfer
{
    explicit Transfer(const CurlTransfer::Request& request)
        : curl(request)
    {
    }

    CurlTransfer curl;
    QEventLoop loop;
    bool ended = false;
    Failure endedBy = Failure::None; // when this side ended it
    int code = 0;                    // libcurl's result
};

Inet::Inet(QObject* parent)
    : QObject(parent)
    , m_curl(std::make_unique<CurlLoop>())
{
}

Inet::~Inet()
{
    // A fetch still waiting in its event loop must wake up and fail, not wait for a reply that is deleted with us.
    Cancel();
}

std::optional<QString> Inet::FetchText(const QString& url, Pages pages, CertificateDates dates)
{
    const std::optional<QByteArray> body = fetch(url, MaxTextBytes, pages, dates);
    if (!body) {
        return std::nullopt;
    }
    return fromCp1252(*body);
}

std::optional<QByteArray> Inet::FetchBytes(const QString& url, Pages pages)
{
    return fetch(url, MaxByteBodyBytes, pages, CertificateDates::Checked);
}

void Inet::setAuthorities(const QList<QSslCertificate>& authorities)
{
    m_authorities.clear();
    for (const QSslCertificate& authority : authorities) {
        m_authorities += authority.toPem();
    }
}

void Inet::Cancel()
{
    for (Transfer* transfer : std::as_const(m_transfers)) {
        end(*transfer, Failure::Cancelled);
    }
}

void Inet::end(Transfer& transfer, Failure why)
{
    if (transfer.ended) {
        return;
    }
    m_curl->stop(transfer.curl.handle());
    transfer.endedBy = why;
    transfer.ended = true;
    transfer.loop.quit();
}

QString Inet::lastFailureText() const
{
    switch (m_lastFailure) {
    case Failure::None:
        return {};
    case Failure::TimedOut:
        return QStringLiteral("The server did not answer in time.");
    case Failure::TooSlow:
        return QStringLiteral("The server's answer took too long to arrive.");
    case Failure::HostNotFound:
        return QStringLiteral("The server's name could not be found.");
    case Failure::Refused:
        return QStringLiteral("The server refused the connection.");
    case Failure::Cancelled:
        return QStringLiteral("The transfer was stopped.");
    case Failure::TooLarge:
        return QStringLiteral("The server's answer was too large.");
    case Failure::HeaderTooLarge:
        return QStringLiteral("The header of the server's answer was too large.");
    case Failure::Incomplete:
        return QStringLiteral("The connection ended before the server's whole answer had arrived.");
    case Failure::Undecodable:
        return QStringLiteral("The server's packed answer could not be unpacked.");
    case Failure::Malformed:
        return QStringLiteral("The server's answer was not valid HTTP.");
    case Failure::BadRedirect:
        return QStringLiteral("The server sent the request elsewhere too often or to another server.");
    case Failure::ErrorStatus:
        return QStringLiteral("The server does not have the file (it answered with status %1).").arg(m_lastStatus);
    case Failure::Untrusted:
        return QStringLiteral("The server could not prove who it is: %1").arg(m_lastCertificateError);
    case Failure::Other:
        break;
    }
    return QStringLiteral("The transfer failed.");
}

QByteArray Inet::proxyFor(const QUrl& url) const
{
    switch (m_accessType) {
    case Connection::Direct:
        return {};
    case Connection::Proxy: {
        const ProxyName name = parseProxyName(m_proxy);
        return proxyAddress("http", name.host, name.port);
    }
    case Connection::SystemSettings:
        break;
    }
    // The desktop's proxy settings are asked afresh for every request, so a change there needs no restart.
    const QList<QNetworkProxy> proxies = QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(url));
    const QNetworkProxy proxy = proxies.value(0);
    switch (proxy.type()) {
    case QNetworkProxy::HttpProxy:
        return proxyAddress("http", proxy.hostName(), proxy.port(), proxy.user(), proxy.password());
    case QNetworkProxy::Socks5Proxy:
        return proxyAddress("socks5h", proxy.hostName(), proxy.port(), proxy.user(), proxy.password());
    default:
        return {};
    }
}

std::optional<QByteArray> Inet::fetch(const QString& address, qint64 maxBodyBytes, Pages pages, CertificateDates dates)
{
    m_lastFailure = Failure::None;
    m_lastStatus = 0;
    m_lastCertificateError.clear();
    const QUrl asked = urlOf(address);
    if (!isWebAddress(asked)) {
        m_lastFailure = Failure::Other;
        return std::nullopt;
    }
    const QDeadlineTimer deadline(std::chrono::seconds(std::max(m_totalDeadlineSeconds, 1)));
    // Redirects are followed here rather than by libcurl, so that each hop is checked to stay on the server asked.
    QUrl url = asked;
    for (int redirects = 0;; ++redirects) {
        // A time-out of 0 would mean none at all, and a fetch that may never return.
        Transfer transfer(CurlTransfer::Request{url,
                                                proxyFor(url),
                                                m_authorities,
                                                maxBodyBytes,
                                                std::max(m_requestTimeoutSeconds, 1),
                                                std::max<qint64>(deadline.remainingTime(), 1),
                                                dates});
        const QPointer<Inet> alive(this);
        runTransfer(transfer);
        if (!alive) {
            return std::nullopt;
        }
        m_lastFailure = transfer.endedBy != Failure::None ? transfer.endedBy : transfer.curl.failureOf(transfer.code);
        if (m_lastFailure == Failure::Untrusted) {
            m_lastCertificateError = transfer.curl.errorText();
        }
        if (m_lastFailure != Failure::None) {
            return std::nullopt;
        }
        m_lastStatus = transfer.curl.status();
        const QUrl next = RedirectStatuses.contains(m_lastStatus) ? transfer.curl.location() : QUrl();
        if (next.isEmpty()) {
            // A complete answer with an error status (404, 500 ...) is a page like any other, unless only success
            // counts.
            if (pages == Pages::SuccessOnly && !isSuccess(m_lastStatus)) {
                m_lastFailure = Failure::ErrorStatus;
                return std::nullopt;
            }
            return transfer.curl.body();
        }
        if (redirects == MaxRedirects || !sameServer(next, asked)) {
            m_lastFailure = Failure::BadRedirect;
            return std::nullopt;
        }
        url = next;
    }
}

void Inet::runTransfer(Transfer& transfer)
{
    m_transfers.append(&transfer);
    connect(&transfer.curl.silence(), &QTimer::timeout, this, [this, &transfer] { end(transfer, Failure::TimedOut); });
    m_curl->start(transfer.curl.handle(), [&transfer](int code) {
        transfer.code = code;
        transfer.ended = true;
        transfer.loop.quit();
    });
    const QPointer<Inet> alive(this);
    if (!transfer.ended) {
        transfer.loop.exec();
    }
    if (alive) {
        m_transfers.removeOne(&transfer);
    }
}
