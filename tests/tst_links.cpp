// The shop's addresses and the e-mail order's encoding, against what Qt's URL class makes of
// the same texts: the window hands these to the desktop and the page to the browser.
#include "coretext.h"
#include "presets.h"
#include "shop.h"

#include <QTest>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

class TestLinks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void percentEncoding_data();
    void percentEncoding();
    void hosts_data();
    void hosts();
    void pageAddressesAreStrictUrls();
    void orderMailIsOneStrictUrl();
    void mailtoAddresses_data();
    void mailtoAddresses();
    void presetItems_data();
    void presetItems();
    void presetNumbers_data();
    void presetNumbers();
    void presetNotes();
    void calculationLinks_data();
    void calculationLinks();
    void framePrefixes_data();
    void framePrefixes();
    void trustedHosts_data();
    void trustedHosts();
};

void TestLinks::percentEncoding_data()
{
    QTest::addColumn<QString>("text");
    // These are the characters a URL may carry unescaped anywhere; the reserved ones in the next
    // row all have to be escaped.
    QTest::newRow("unreserved stay") << u"AZaz09-._~"_s;
    QTest::newRow("reserved and blanks") << u"a b&c=d?e#f/g:h;i+j%k@l!m*n'o(p)q,r$s[t]u"_s;
    QTest::newRow("Cyrillic") << u"ЖУРНАЛЫ НА ЗАКАЗ, ёЁ"_s;
    QTest::newRow("line breaks") << u"a\r\nb\tc"_s;
    QTest::newRow("sign and letters") << u"× № €"_s;
    // One character outside the 16-bit range must become a single four-byte UTF-8 sequence,
    // %F0%9F%93%92, and not two escaped halves.
    QTest::newRow("emoji, a surrogate pair") << u"\U0001F4D2"_s;
    QTest::newRow("empty") << QString();
    // Half a pair is not valid UTF-16 and has no UTF-8 form of its own. The row before an ordinary
    // letter and the one at the end of the text both have to match Qt's treatment.
    QTest::newRow("lone high surrogate") << u"a"_s + QChar(0xD800) + u"b"_s;
    QTest::newRow("lone low surrogate at the end") << u"a"_s + QChar(0xDC00);
}

void TestLinks::percentEncoding()
{
    QFETCH(QString, text);
    // Qt's output is plain ASCII with capital hex digits, so the comparison also fixes the case of
    // the escapes.
    QCOMPARE(toQt(links::percentEncoded(toCore(text))), QString::fromLatin1(QUrl::toPercentEncoding(text)));
}

void TestLinks::hosts_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("https") << u"https://shop.example"_s;
    // QUrl::host() leaves out the port, so the result must be shop.example without :8080.
    QTest::newRow("http with a port") << u"http://shop.example:8080"_s;
    // Qt lowers the case of a host, and hostOf has to do the same.
    QTest::newRow("capitals") << u"https://Shop.EXAMPLE"_s;
    QTest::newRow("digits and hyphens") << u"https://a-1.b-2.example"_s;
}

void TestLinks::hosts()
{
    QFETCH(QString, address);
    QCOMPARE(toQt(links::hostOf(toCore(address))), QUrl(address).host());
}

void TestLinks::pageAddressesAreStrictUrls()
{
    using links::Page;
    // The pages are listed by hand, so a page added to the enum is checked only once it is added
    // here.
    for (const Page page :
         {Page::PriceList, Page::Verkanta, Page::Journals, Page::Forms, Page::Certificates, Page::Literature}) {
        const QString text = toQt(links::pageAddress(page));
        // Strict mode makes a malformed address invalid, where the default mode would quietly
        // repair it.
        const QUrl url(text, QUrl::StrictMode);
        QVERIFY2(url.isValid(), qPrintable(text));
        // Qt must write the address back unchanged, so one that it would normalise fails.
        QCOMPARE(url.toString(), text);
        // Each page has to lie on the shop's own host.
        QCOMPARE(url.host(), toQt(links::siteHost()));
    }
}

void TestLinks::orderMailIsOneStrictUrl()
{
    const QString summary = u"Журнал А4 формата, 24 листа"_s, costLine = u"Ориентировочная стоимость - 5744 рубля"_s;
    const QString mail = toQt(links::orderMail(u"ЖУРНАЛЫ НА ЗАКАЗ", toCore(summary), toCore(costLine)));
    // The link has to be plain ASCII. An unescaped Cyrillic letter is lost in toLatin1, and the
    // comparison with the original text below then fails.
    const QUrl url = QUrl::fromEncoded(mail.toLatin1(), QUrl::StrictMode);
    QVERIFY(url.isValid());
    QCOMPARE(url.scheme(), u"mailto"_s);
    // For mailto the path is the recipient, and it must end where the query begins.
    QCOMPARE(url.path(), toQt(links::orderEmail()));
    QCOMPARE(QString::fromLatin1(url.toEncoded()), mail);
    const QString query = url.query(QUrl::FullyDecoded);
    // Subject and body come in this order, the summary and the cost on lines of their own, and a
    // blank line after them. startsWith leaves open what follows.
    QVERIFY(query.startsWith(u"subject=ЖУРНАЛЫ НА ЗАКАЗ&body="_s + summary + u"\r\n"_s + costLine + u"\r\n\r\n"_s));
}

// An address the build accepts, as the link carries it and as a mail program reads it back,
// also one that decodes the link as a form, where "+" is a blank.
void TestLinks::mailtoAddresses_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("encoded");
    QTest::newRow("plain") << u"zakaz@shop.example"_s << u"zakaz@shop.example"_s;
    // Only the + changes, to %2B; the @ has to stay readable as the separator.
    QTest::newRow("plus addressing") << u"zakaz+calc@shop.example"_s << u"zakaz%2Bcalc@shop.example"_s;
    QTest::newRow("other atext") << u"o'neil!{x}=y@shop.example"_s << u"o%27neil%21%7Bx%7D%3Dy@shop.example"_s;
}

void TestLinks::mailtoAddresses()
{
    QFETCH(QString, email);
    QFETCH(QString, encoded);
    QCOMPARE(toQt(links::mailtoAddress(toCore(email))), encoded);
    // A query is added so that the check also shows the address ending at the question mark.
    const QUrl url = QUrl::fromEncoded(u"mailto:"_s.append(encoded).append(u"?subject=x"_s).toLatin1(),
                                       QUrl::StrictMode);
    QVERIFY(url.isValid());
    QCOMPARE(url.path(QUrl::FullyDecoded), email);
    // Form decoding turns a literal "+" into a blank; the encoded one survives it.
    QCOMPARE(QUrl::fromPercentEncoding(encoded.toLatin1().replace('+', ' ')), email);
}

// A link's value as a shop or a customer may write it: the item it names in its group, or none.
void TestLinks::presetItems_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("item");
    QTest::newRow("a format as written") << 0 << u"A4"_s << 1;
    QTest::newRow("a format in lower case") << 0 << u"a3"_s << 2;
    // The Cyrillic letter is accepted for the first letter of a format, in either case, since it
    // looks like the Latin one and may come from a Russian keyboard.
    QTest::newRow("a format's Cyrillic letter") << 0 << u"а5"_s << 0;
    QTest::newRow("a format's Cyrillic capital") << 0 << u"А4"_s << 1;
    // Blanks are trimmed at both ends only; a blank inside the value, as in A 4 below, makes it
    // unknown.
    QTest::newRow("blanks around, a no-break space and a line end too") << 1 << u" \u00A0Landscape\r\n"_s << 1;
    QTest::newRow("any case") << 3 << u"CardBoard"_s << 1;
    // A name counts only within its own group: portrait belongs to group 1, so group 2 gives -1.
    QTest::newRow("another group's item") << 2 << u"portrait"_s << -1;
    // The whole name must match; neither a part of it nor a longer word is enough.
    QTest::newRow("part of a name") << 2 << u"off"_s << -1;
    QTest::newRow("a name and more") << 2 << u"offsets"_s << -1;
    QTest::newRow("a blank inside") << 0 << u"A 4"_s << -1;
    // Outside the format names a Cyrillic look-alike is not converted, so the word doesn't match.
    QTest::newRow("a Cyrillic letter inside") << 1 << u"pоrtrait"_s << -1;
    QTest::newRow("a group there is not") << 4 << u"A4"_s << -1;
    QTest::newRow("empty") << 0 << QString() << -1;
}

void TestLinks::presetItems()
{
    QFETCH(int, group);
    QFETCH(QString, value);
    QFETCH(int, item);
    QCOMPARE(links::presetItem(group, toCore(value)), item);
}

// A link's number for a field of 1 to 300: taken only as plain digits within the bounds.
void TestLinks::presetNumbers_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("number");
    QTest::newRow("plain digits") << u"96"_s << 96;
    QTest::newRow("the bounds") << u"300"_s << 300;
    // The zero is ignored and doesn't make the number octal.
    QTest::newRow("a leading zero") << u"096"_s << 96;
    QTest::newRow("blanks around") << u" 96\t"_s << 96;
    QTest::newRow("below the bounds") << u"0"_s << -1;
    // A number above the bound is refused, not lowered to 300 as a typed one would be. With bounds
    // from 1 up, -1 can't be mistaken for a real result.
    QTest::newRow("above the bounds") << u"301"_s << -1;
    // Must be refused without overflowing an int on the way.
    QTest::newRow("beyond 32 bits") << u"10000000000"_s << -1;
    // Nothing is read up to the first odd character: 1.5 gives -1, not 1.
    QTest::newRow("a fraction") << u"1.5"_s << -1;
    QTest::newRow("an exponent") << u"1e3"_s << -1;
    QTest::newRow("hexadecimal") << u"0x1F"_s << -1;
    QTest::newRow("a sign") << u"+5"_s << -1;
    QTest::newRow("a second parameter inside") << u"5;copies=500"_s << -1;
    QTest::newRow("Arabic-Indic digits") << u"\u0665"_s << -1;
    QTest::newRow("empty") << QString() << -1;
}

void TestLinks::presetNumbers()
{
    QFETCH(QString, value);
    QFETCH(int, number);
    QCOMPARE(links::presetNumber(toCore(value), 1, 300), number);
}

void TestLinks::presetNotes()
{
    // At 45 characters it is longer than the note shows; the expected text has 40 of them and an
    // ellipsis.
    const std::u16string longValue(45, u'9');
    const links::PresetOutcome outcomes[] = {{u"format", u"A5", true}, {u"sheets", u"1.5", false},
                                             {u"copies", longValue, false}};
    // Accepted values come first and refused ones after them, each as name=value.
    QCOMPARE(toQt(links::presetNote(outcomes, 3)),
             u"Параметры из ссылки: format=A5; не приняты: sheets=1.5, copies="_s + QString(40, u'9') + u"…."_s);
    // Passing only the second outcome leaves nothing accepted, which the note says in words
    // instead of showing an empty list.
    QCOMPARE(toQt(links::presetNote(outcomes + 1, 1)), u"Параметры из ссылки: ничего не задано; не приняты: sheets=1.5."_s);
    // With no outcomes there is no note at all, not even its heading.
    QVERIFY(links::presetNote(outcomes, 0).empty());
}

// The shop's page's address with a calculation in it: the shop's own parameters byte for byte,
// the visitor's session and click identifiers left out, the frame's own parameters replaced.
void TestLinks::calculationLinks_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("link");
    // The query that the two presets in calculationLinks() produce under the prefix jc-, so both
    // places have to change together.
    const QString ours = u"jc-format=A4&jc-sheets=96"_s;
    QTest::newRow("no query") << u"https://shop.example/p/1"_s << u"jc-"_s << u"https://shop.example/p/1?"_s + ours;
    // Decoding and encoding these parts again would alter them, since the bytes are not UTF-8 and
    // %zz is no escape at all. They have to be copied as they stand.
    QTest::newRow("windows-1251, a bad escape, a bare flag: as they were")
        << u"https://shop.example/p?legacy=%E6%F3%F0&bad=%zz&flag"_s << u"jc-"_s
        << u"https://shop.example/p?legacy=%E6%F3%F0&bad=%zz&flag&"_s + ours;
    // Old values are dropped wherever they stand, and the new ones go to the end. Without this, a
    // link made from a link would carry each parameter twice.
    QTest::newRow("the frame's old parameters replaced by the new ones, at the end")
        << u"https://shop.example/p?jc-format=A5&id=7&jc-sheets=10"_s << u"jc-"_s
        << u"https://shop.example/p?id=7&"_s + ours;
    // %2D is a hyphen, so the name has to be unescaped before it is compared with the prefix.
    QTest::newRow("an escaped name of ours") << u"https://shop.example/p?jc%2Dformat=A5&id=7"_s << u"jc-"_s
                                             << u"https://shop.example/p?id=7&"_s + ours;
    // Names are compared as a whole and without regard to case: sid goes, while sidebar, which
    // merely starts with the same letters, stays.
    QTest::newRow("sessions and clicks left out, in any case")
        << u"https://shop.example/p?sid=abc123&yclid=987&PHPSESSID=x&session_id=y&utm_source=ya&UTM_Medium=cpc&gclid=1&fbclid=2&ysclid=3&_openstat=4&sidebar=1"_s
        << u"jc-"_s << u"https://shop.example/p?sidebar=1&"_s + ours;
    // With the prefix jc-a3- only that frame's values are replaced, so several calculators on one
    // page keep their own settings.
    QTest::newRow("another frame's parameters stay")
        << u"https://shop.example/p?jc-a5-format=A5&jc-a3-format=A3"_s << u"jc-a3-"_s
        << u"https://shop.example/p?jc-a5-format=A5&jc-a3-format=A4&jc-a3-sheets=96"_s;
    // The query has to go before the fragment; anything put after the # would no longer be part of
    // it.
    QTest::newRow("the fragment kept") << u"https://shop.example/p?id=7#tab-2"_s << u"jc-"_s
                                       << u"https://shop.example/p?id=7&"_s + ours + u"#tab-2"_s;
    // Without a prefix the parameters carry their plain names, and a question mark is added
    // because the address has no query yet.
    QTest::newRow("standalone, no prefix") << u"https://calc.example/"_s << QString()
                                           << u"https://calc.example/?format=A4&sheets=96"_s;
}

void TestLinks::calculationLinks()
{
    QFETCH(QString, address);
    QFETCH(QString, prefix);
    QFETCH(QString, link);
    const links::Preset presets[] = {{u"format", u"A4"}, {u"sheets", u"96"}};
    // The presets are written in the order of the array, and the 2 is its length.
    QCOMPARE(toQt(links::calculationLink(toCore(address), toCore(prefix), presets, 2)), link);
}

void TestLinks::framePrefixes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("prefix");
    QTest::newRow("unnamed") << QString() << u"jc-"_s;
    // The name stands between jc- and a closing hyphen, so parameters of differently named frames
    // have different beginnings.
    QTest::newRow("named") << u"a3"_s << u"jc-a3-"_s;
    QTest::newRow("hyphen and underscore") << u"book-keeping_2"_s << u"jc-book-keeping_2-"_s;
    // A name with a character that isn't allowed is not cleaned up; the frame is treated as if it
    // had no name.
    QTest::newRow("a blank: not a name") << u"a 3"_s << u"jc-"_s;
    QTest::newRow("markup: not a name") << u"<b>"_s << u"jc-"_s;
    // 33 characters are already too many, and the name is dropped as a whole, not shortened.
    QTest::newRow("too long") << QString(33, u'a') << u"jc-"_s;
}

void TestLinks::framePrefixes()
{
    QFETCH(QString, name);
    QFETCH(QString, prefix);
    QCOMPARE(toQt(links::framePrefix(toCore(name))), prefix);
}

// Which framing pages the calculator hears: its own origin's and the shop's site's, no other.
void TestLinks::trustedHosts_data()
{
    QTest::addColumn<QString>("origin");
    QTest::addColumn<bool>("trusted");
    // The same text that trustedHosts() passes as the calculator's own origin.
    QTest::newRow("the calculator's own origin") << u"https://calc.example"_s << true;
    QTest::newRow("the shop's site") << toQt(links::siteAddress()) << true;
    // Scheme and host agree, but another port makes another origin.
    QTest::newRow("the site at another port") << toQt(links::siteAddress()) + u":8443"_s << false;
    // Inserting a label after :// turns the shop's host into the end of a longer one, so a
    // comparison of endings would wrongly accept it.
    QTest::newRow("a subdomain of the site") << toQt(links::siteAddress()).replace(u"://"_s, u"://evil."_s) << false;
    // The reverse case: the origin begins with the whole site address, so comparing only the
    // beginning would not do.
    QTest::newRow("the site as the start of another host") << toQt(links::siteAddress()) + u".evil.example"_s << false;
    QTest::newRow("another site") << u"https://evil.example"_s << false;
    // Browsers send the word null as the origin of a sandboxed page, so it must not match
    // anything.
    QTest::newRow("a sandboxed page") << u"null"_s << false;
    QTest::newRow("none") << QString() << false;
}

void TestLinks::trustedHosts()
{
    QFETCH(QString, origin);
    QFETCH(bool, trusted);
    // The second argument is fixed, so the rows vary only the origin of the framing page.
    QCOMPARE(links::trustedHost(toCore(origin), u"https://calc.example"), trusted);
}

QTEST_APPLESS_MAIN(TestLinks)
#include "tst_links.moc"
