#include "CurlFetcher.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QNetworkProxyFactory>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <chrono>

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

struct CurlFetcher::Transfer
{
    explicit Transfer(const CurlTransfer::Request& request)
        : curl(request)
    {
    }

    CurlTransfer curl;
    QEventLoop loop;
    bool ended = false;
    Inet::Failure endedBy = Inet::Failure::None; // when this side ended it
    int code = 0;                                // libcurl's result
};

CurlFetcher::CurlFetcher()
    : m_curl(std::make_unique<CurlLoop>())
{
}

CurlFetcher::~CurlFetcher()
{
    // A fetch still waiting in its event loop must wake up and fail, not wait for a reply that is deleted with us.
    cancel();
}

void CurlFetcher::cancel()
{
    for (Transfer* transfer : std::as_const(m_transfers)) {
        end(*transfer, Inet::Failure::Cancelled);
    }
}

void CurlFetcher::end(Transfer& transfer, Inet::Failure why)
{
    if (transfer.ended) {
        return;
    }
    m_curl->stop(transfer.curl.handle());
    transfer.endedBy = why;
    transfer.ended = true;
    transfer.loop.quit();
}

QByteArray CurlFetcher::proxyFor(const QUrl& url, const Settings& settings)
{
    switch (settings.accessType) {
    case Connection::Direct:
        return {};
    case Connection::Proxy: {
        const ProxyName name = parseProxyName(settings.proxy);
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

HttpEngine::Outcome CurlFetcher::fetch(const QString& address,
                                       qint64 maxBodyBytes,
                                       Inet::Pages pages,
                                       Inet::CertificateDates dates,
                                       const Settings& settings)
{
    Outcome outcome;
    const QUrl asked = urlOf(address);
    if (!isWebAddress(asked)) {
        outcome.failure = Inet::Failure::Other;
        return outcome;
    }
    const QDeadlineTimer deadline(std::chrono::seconds(std::max(settings.totalDeadlineSeconds, 1)));
    // Redirects are followed here rather than by libcurl, so that each hop is checked to stay on the server asked.
    QUrl url = asked;
    for (int redirects = 0;; ++redirects) {
        // A time-out of 0 would mean none at all, and a fetch that may never return.
        Transfer transfer(CurlTransfer::Request{url,
                                                proxyFor(url, settings),
                                                settings.authorities,
                                                maxBodyBytes,
                                                std::max(settings.requestTimeoutSeconds, 1),
                                                std::max<qint64>(deadline.remainingTime(), 1),
                                                dates});
        const QPointer<CurlFetcher> alive(this);
        runTransfer(transfer);
        if (!alive) {
            outcome.failure = Inet::Failure::Cancelled;
            return outcome;
        }
        outcome.failure =
            transfer.endedBy != Inet::Failure::None ? transfer.endedBy : transfer.curl.failureOf(transfer.code);
        if (outcome.failure == Inet::Failure::Untrusted) {
            outcome.certificateError = transfer.curl.errorText();
        }
        if (outcome.failure != Inet::Failure::None) {
            return outcome;
        }
        outcome.status = transfer.curl.status();
        const QUrl next = RedirectStatuses.contains(outcome.status) ? transfer.curl.location() : QUrl();
        if (next.isEmpty()) {
            // A complete answer with an error status (404, 500 ...) is a page like any other, unless only success
            // counts.
            if (pages == Inet::Pages::SuccessOnly && !isSuccess(outcome.status)) {
                outcome.failure = Inet::Failure::ErrorStatus;
                return outcome;
            }
            outcome.body = transfer.curl.body();
            return outcome;
        }
        if (redirects == Inet::MaxRedirects || !sameServer(next, asked)) {
            outcome.failure = Inet::Failure::BadRedirect;
            return outcome;
        }
        url = next;
    }
}
void CurlFetcher::runTransfer(Transfer& transfer)
{
    m_transfers.append(&transfer);
    connect(&transfer.curl.silence(), &QTimer::timeout, this, [this, &transfer] {
        end(transfer, Inet::Failure::TimedOut);
    });
    m_curl->start(transfer.curl.handle(), [&transfer](int code) {
        transfer.code = code;
        transfer.ended = true;
        transfer.loop.quit();
    });
    const QPointer<CurlFetcher> alive(this);
    if (!transfer.ended) {
        transfer.loop.exec();
    }
    if (alive) {
        m_transfers.removeOne(&transfer);
    }
}

extern "C" Q_DECL_EXPORT void* huxoMakeHttpEngine()
{
    return static_cast<HttpEngine*>(new CurlFetcher);
}
