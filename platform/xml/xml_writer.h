// The one writer of the XML files for outside readers (the social-security administration's
// records and notices), over libxml2's text writer: the writer escapes the attribute values and
// encodes the text into the declared encoding. The files of the administration fix their
// layout line by line, so the writer does not indent by itself: every line is begun with
// `line(indent)`, which writes the line end (none before the first line) and that many blanks.
// The last line therefore has no line end, unless finish(true) adds one.
//
//     XmlWriter w("Windows-1250");
//     w.declaration();                 // <?xml version="1.0" encoding="Windows-1250"?>
//     w.line(0); w.start("RELDP"); w.attribute("id", ic);
//     w.set_record(u"Pracovník 101"_s);               // names the record in a refusal
//     w.line(1); w.start("name"); w.attribute("sur", sur); w.end();   // <name sur=".."/>
//     w.line(0); w.end();              // </RELDP>
//     QByteArray bytes = w.finish();
//
// A text that the encoding cannot hold is refused (XmlRefused, its message naming the record
// and the attribute), never written as a character reference or a "?". The bytes are then
// written as a whole through exportkit::save_atomically by the caller.
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <stdexcept>

namespace kiv::xml {

class XmlRefused : public std::runtime_error
{
public:
    explicit XmlRefused(const QString& message);
    QString message() const { return message_; }

private:
    QString message_;
};

class XmlWriter
{
public:
    // `encoding` as the declaration names it: "Windows-1250" or "UTF-8". Lines end in CR LF.
    explicit XmlWriter(const char* encoding, QByteArray line_end = QByteArrayLiteral("\r\n"));
    ~XmlWriter();
    XmlWriter(const XmlWriter&) = delete;
    XmlWriter& operator=(const XmlWriter&) = delete;

    // The declaration with version "1.0" and the encoding, as the first line; it comes first,
    // since it sets the encoder.
    void declaration();
    // A new line: the line end (except before the first line) and `indent` blanks.
    void line(int indent);
    void start(const char* element);
    // An attribute of the element just started; the value is escaped (& < > " and line ends).
    void attribute(const char* name, const QString& value);
    // Ends the innermost element: "/>" when it holds nothing, else its end tag.
    void end();
    // Ends an empty element with a blank before its slash: " />".
    void end_spaced();
    // Breaks the open start tag: the line end and `indent` blanks before its next attribute
    // (whose own separating blank follows).
    void break_tag(int indent = 0);
    // The record that a refusal names ("Pracovník 101").
    void set_record(const QString& record) { record_ = record; }

    // The encoded bytes; every element must have been ended. `last_line_end` adds the line end
    // after the last line, for the layouts that end every line.
    QByteArray finish(bool last_line_end = false);

private:
    void check(int rc, const char* what);

    QByteArray encoding_;
    QByteArray line_end_;
    int code_page_ = 0; // 0: Unicode, nothing to check
    QString record_;
    bool first_line_ = true;
    struct Impl;
    std::unique_ptr<Impl> d_;
};

} // namespace kiv::xml
