/*
 * Works out the window background of a GTK theme, or the panel background of a Cinnamon theme,
 * from the theme's files, and judges whether a colour is dark. gtkBackground finds the theme's
 * gtk-3.0/gtk.css in the given folders. It gathers colour definitions first from gtk-color-scheme
 * settings, then from the @define-color lines of the style sheet and its imports, and evaluates
 * theme_bg_color or bg_color. evaluate resolves @references and GTK's colour functions recursively
 * under a depth cap. Themes with no style sheet fall back to a table of GTK's built-in themes;
 * cinnamonPanel reads the first #panel rule that sets a background.
 */
#include "platform/ThemeColors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace Dunmorra::Platform::ThemeColors {

namespace {

// GTK's own themes, which it holds in its library where no folder of that
// name overrides them: their window backgrounds, from its style sheets.
struct BuiltIn {
    const char* name;
    const char* background;
};
// Consulted only when no folder holds the theme's gtk.css; the name must match exactly.
constexpr BuiltIn kBuiltIn[] = {
    {"Adwaita", "#f6f5f4"},
    {"Adwaita-dark", "#353535"},
    {"HighContrast", "#ffffff"},
    {"HighContrastInverse", "#000000"},
};
// What a theme imports from GTK's own resources.
constexpr BuiltIn kResources[] = {
    {"resource:///org/gtk/libgtk/theme/Adwaita/gtk-contained-dark.css", "#353535"},
    {"resource:///org/gtk/libgtk/theme/Adwaita/gtk-contained.css", "#f6f5f4"},
    {"resource:///org/gtk/libgtk/theme/HighContrast/gtk-contained-inverse.css", "#000000"},
    {"resource:///org/gtk/libgtk/theme/HighContrast/gtk-contained.css", "#ffffff"},
};
// Imports are followed this deep; a theme that imports itself stops there.
constexpr int kMostImports = 8;
// A colour that refers to others is worked out this deep.
constexpr int kMostReferences = 16;

// A missing or unreadable file gives an empty string, which every parser here treats as defining
// nothing.
QString readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QString withoutComments(QString css)
{
    static const QRegularExpression comment(QStringLiteral("/\\*.*?\\*/"),
                                            QRegularExpression::DotMatchesEverythingOption);
    return css.remove(comment);
}

// "bg_color:#3b3b3e\nfg_color:#fff" (GTK 2's and settings.ini's form).
void addColorScheme(const QString& scheme, QHash<QString, QString>& defined)
{
    // Splits on the two characters backslash and n, the escaped line break written inside the
    // quoted setting, not a real newline. "bg_color:#3b3b3e;" gives key bg_color and value
    // #3b3b3e.
    for (const QString& entry : scheme.split(QStringLiteral("\\n"))) {
        const qsizetype colon = entry.indexOf(QLatin1Char(':'));
        // Skips entries without a colon and entries whose name would be empty.
        if (colon <= 0)
            continue;
        QString value = entry.mid(colon + 1).trimmed();
        while (value.endsWith(QLatin1Char(';')))
            value.chop(1);
        defined.insert(entry.left(colon).trimmed(), value);
    }
}

// The colour scheme a GTK settings file (settings.ini, gtkrc) sets, where a
// line sets one; commented lines say nothing.
void readColorSchemeSetting(const QString& path, QHash<QString, QString>& defined)
{
    // Accepts hyphen or underscore spellings. The pattern is anchored to the line start, so a line
    // beginning with "#" never matches; every matching line is applied, and later ones replace
    // earlier keys.
    static const QRegularExpression line(
        QStringLiteral("^\\s*gtk[-_]color[-_]scheme\\s*=\\s*\"([^\"]*)\""), QRegularExpression::MultilineOption);
    auto it = line.globalMatch(readAll(path));
    while (it.hasNext())
        addColorScheme(it.next().captured(1), defined);
}

// The @define-color lines of a style sheet and of what it imports, in the
// order GTK reads them: a later definition replaces an earlier one.
void readDefinitions(const QString& path, QHash<QString, QString>& defined, int depth,
                     std::optional<QString>& resource)
{
    // The top sheet is read at depth 0 and each import adds one, so at most nine levels are read.
    if (depth > kMostImports)
        return;
    const QString css = withoutComments(readAll(path));
    // Whichever alternative matched is told by capture 1: non-empty for @import, otherwise
    // captures 2 and 3 hold the @define-color name and value.
    static const QRegularExpression statement(
        QStringLiteral("@import\\s+url\\(\\s*[\"']?([^\"')]+)[\"']?\\s*\\)\\s*;"
                       "|@define-color\\s+([A-Za-z0-9_-]+)\\s+([^;]+);"));
    auto it = statement.globalMatch(css);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (!m.captured(1).isEmpty()) {
            const QString url = m.captured(1).trimmed();
            // GTK resources cannot be read from disk; the last one imported is kept for
            // gtkBackground's fallback table.
            if (url.startsWith(QLatin1String("resource://"))) {
                resource = url;
                continue;
            }
            // A relative url is resolved against the importing sheet's folder, while an absolute
            // one is kept as it stands by absoluteFilePath.
            const QString local = url.startsWith(QLatin1String("file://")) ? url.mid(7) : url;
            readDefinitions(QFileInfo(path).dir().absoluteFilePath(local), defined, depth + 1, resource);
        } else {
            defined.insert(m.captured(2), m.captured(3).trimmed());
        }
    }
}

std::optional<QColor> lookUp(const BuiltIn* table, std::size_t count, const QString& key)
{
    for (std::size_t i = 0; i < count; ++i) {
        if (key == QLatin1String(table[i].name))
            return QColor(QLatin1String(table[i].background));
    }
    return std::nullopt;
}

// Splits "a, b, 0.5" at its top-level commas.
QStringList arguments(const QString& inside)
{
    // level counts open parentheses, so commas inside nested calls stay in their argument:
    // "shade(@bg, 0.9), 0.5" gives "shade(@bg, 0.9)" and "0.5".
    QStringList out;
    int level = 0;
    QString current;
    for (const QChar c : inside) {
        if (c == QLatin1Char('('))
            ++level;
        else if (c == QLatin1Char(')'))
            --level;
        if (c == QLatin1Char(',') && level == 0) {
            out << current.trimmed();
            current.clear();
        } else {
            current += c;
        }
    }
    out << current.trimmed();
    return out;
}

// GTK's shade(): lightness and saturation in HLS scaled by the factor.
QColor shade(const QColor& colour, double factor)
{
    // The results are clamped to [0, 1]: a factor of 1.3 on lightness 0.5 gives 0.65, and
    // lighter() of white stays white.
    float h = 0, s = 0, l = 0, a = 0;
    colour.getHslF(&h, &s, &l, &a);
    l = static_cast<float>(std::clamp(l * factor, 0.0, 1.0));
    s = static_cast<float>(std::clamp(s * factor, 0.0, 1.0));
    return QColor::fromHslF(h, s, l, a);
}

std::optional<QColor> evaluateAt(const QString& expression, const QHash<QString, QString>& defined, int depth);

std::optional<QColor> function(const QString& name, const QStringList& args, const QHash<QString, QString>& defined,
                               int depth)
{
    // Nested colours go one level deeper, so functions count toward kMostReferences; a missing
    // argument is an empty string and yields nothing.
    const auto colourAt = [&](int i) { return evaluateAt(args.value(i), defined, depth + 1); };
    const auto numberAt = [&](int i) {
        bool ok = false;
        const double v = args.value(i).toDouble(&ok);
        return ok ? std::optional<double>(v) : std::nullopt;
    };
    // Either name accepts three or four arguments. A percentage is scaled by 2.55, so 100% becomes
    // 255. Channels are rounded and clamped, and an unreadable channel becomes 0. A missing or
    // unreadable alpha is 1.
    if ((name == QLatin1String("rgb") || name == QLatin1String("rgba")) && args.size() >= 3) {
        int channel[3];
        for (int i = 0; i < 3; ++i) {
            const QString a = args.at(i);
            const double v = a.endsWith(QLatin1Char('%')) ? a.chopped(1).toDouble() * 2.55 : a.toDouble();
            channel[i] = std::clamp(static_cast<int>(std::lround(v)), 0, 255);
        }
        const double alpha = args.size() > 3 ? numberAt(3).value_or(1.0) : 1.0;
        QColor c(channel[0], channel[1], channel[2]);
        c.setAlphaF(static_cast<float>(std::clamp(alpha, 0.0, 1.0)));
        return c;
    }
    if (name == QLatin1String("shade") && args.size() == 2) {
        const auto c = colourAt(0);
        const auto f = numberAt(1);
        return c && f ? std::optional(shade(*c, *f)) : std::nullopt;
    }
    if (name == QLatin1String("lighter") && args.size() == 1) {
        const auto c = colourAt(0);
        return c ? std::optional(shade(*c, 1.3)) : std::nullopt;
    }
    if (name == QLatin1String("darker") && args.size() == 1) {
        const auto c = colourAt(0);
        return c ? std::optional(shade(*c, 0.7)) : std::nullopt;
    }
    if (name == QLatin1String("alpha") && args.size() == 2) {
        auto c = colourAt(0);
        const auto f = numberAt(1);
        if (!c || !f)
            return std::nullopt;
        // Alpha multiplies the existing alpha: alpha(rgba(0,0,0,0.5), 0.5) gives 0.25.
        c->setAlphaF(static_cast<float>(std::clamp(c->alphaF() * *f, 0.0, 1.0)));
        return c;
    }
    if (name == QLatin1String("mix") && args.size() == 3) {
        const auto a = colourAt(0);
        const auto b = colourAt(1);
        const auto f = numberAt(2);
        if (!a || !b || !f)
            return std::nullopt;
        // Each channel, alpha included, is interpolated with the factor clamped to [0, 1]: 0 gives
        // a, 1 gives b, and mix(#000000, #ffffff, 0.25) has red 0.25.
        const auto at = [&](float x, float y) { return static_cast<float>(x + (y - x) * std::clamp(*f, 0.0, 1.0)); };
        return QColor::fromRgbF(at(a->redF(), b->redF()), at(a->greenF(), b->greenF()), at(a->blueF(), b->blueF()),
                                at(a->alphaF(), b->alphaF()));
    }
    // An unknown function, or a known one with the wrong argument count, yields nothing.
    return std::nullopt;
}

std::optional<QColor> evaluateAt(const QString& expression, const QHash<QString, QString>& defined, int depth)
{
    // Reference cycles such as @a naming @b and @b naming @a end here with no colour instead of
    // recursing without end.
    if (depth > kMostReferences)
        return std::nullopt;
    const QString e = expression.trimmed();
    if (e.startsWith(QLatin1Char('@'))) {
        const auto it = defined.constFind(e.mid(1));
        return it == defined.constEnd() ? std::nullopt : evaluateAt(*it, defined, depth + 1);
    }
    const qsizetype open = e.indexOf(QLatin1Char('('));
    // open > 0 requires a function name before the parenthesis.
    if (open > 0 && e.endsWith(QLatin1Char(')')))
        return function(e.left(open).trimmed().toLower(), arguments(e.mid(open + 1).chopped(1)), defined, depth);
    // Only #rgb and #rrggbb pass; other hex lengths are refused before QColor, which reads eight
    // digits as #AARRGGBB.
    if (e.startsWith(QLatin1Char('#')) && e.size() != 4 && e.size() != 7)
        return std::nullopt;
    // Anything else goes to QColor, which also accepts SVG colour names such as "white".
    const QColor c(e);
    return c.isValid() ? std::optional(c) : std::nullopt;
}

// The first rule for `selector` in a style sheet that sets a background
// colour.
std::optional<QColor> ruleBackground(const QString& css, const QString& selector)
{
    // The selector part runs up to "{", and the body may not contain braces.
    static const QRegularExpression rule(QStringLiteral("([^{}]+)\\{([^}]*)\\}"));
    // The property must start the body or follow a ";", so a name that merely ends in "background"
    // is not taken.
    static const QRegularExpression background(QStringLiteral("(?:^|;)\\s*background(?:-color)?\\s*:\\s*([^;]+)"));
    auto it = rule.globalMatch(withoutComments(css));
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        bool named = false;
        // Each comma-separated selector must equal the wanted one exactly, so "#panel:hover" does
        // not count.
        for (const QString& s : m.captured(1).split(QLatin1Char(',')))
            named = named || s.trimmed() == selector;
        if (!named)
            continue;
        const QRegularExpressionMatch b = background.match(m.captured(2));
        if (b.hasMatch()) {
            // No definitions are passed, so an @reference gives nothing and the search moves on to
            // the next rule.
            if (const auto c = evaluate(b.captured(1), {}))
                return c;
        }
    }
    return std::nullopt;
}

} // namespace

// Order is the user data home (~/.local/share when unset), ~/.themes, then each XDG_DATA_DIRS
// entry (defaulting when unset or empty); callers take the first folder that holds the theme.
QStringList themeDirs()
{
    QStringList dirs;
    const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME", QDir::homePath() + QStringLiteral("/.local/share"));
    dirs << dataHome + QStringLiteral("/themes") << QDir::homePath() + QStringLiteral("/.themes");
    QString dataDirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dataDirs.isEmpty())
        dataDirs = QStringLiteral("/usr/local/share:/usr/share");
    for (const QString& dir : dataDirs.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        dirs << dir + QStringLiteral("/themes");
    return dirs;
}

std::optional<QColor> evaluate(const QString& expression, const QHash<QString, QString>& defined)
{
    return evaluateAt(expression, defined, 0);
}

std::optional<QColor> gtkBackground(const QString& name, const QStringList& dirs)
{
    // An empty name, or one containing a slash, gives no colour.
    if (name.isEmpty() || name.contains(QLatin1Char('/')))
        return std::nullopt;
    // The first folder holding gtk.css decides: if its theme yields no colour, later folders and
    // the built-in table are not tried.
    for (const QString& dir : dirs) {
        const QString theme = dir + QLatin1Char('/') + name;
        const QString css = theme + QStringLiteral("/gtk-3.0/gtk.css");
        if (!QFile::exists(css))
            continue;
        // The colour scheme first: the style sheet's own definitions refer
        // to it, and replace it.
        QHash<QString, QString> defined;
        // gtkrc, then settings.ini, then the style sheet, each replacing keys set by the one
        // before.
        readColorSchemeSetting(theme + QStringLiteral("/gtk-2.0/gtkrc"), defined);
        readColorSchemeSetting(theme + QStringLiteral("/gtk-3.0/settings.ini"), defined);
        std::optional<QString> resource;
        readDefinitions(css, defined, 0, resource);
        // theme_bg_color is preferred, and bg_color is tried when it is undefined or fails to
        // evaluate.
        for (const char* key : {"theme_bg_color", "bg_color"}) {
            if (defined.contains(QLatin1String(key))) {
                if (const auto c = evaluate(QStringLiteral("@") + QLatin1String(key), defined))
                    return c;
            }
        }
        // A theme built on GTK's own, which sets no colour of its own.
        if (resource)
            return lookUp(kResources, std::size(kResources), *resource);
        return std::nullopt;
    }
    // Reached only when no folder holds a gtk.css for this name.
    return lookUp(kBuiltIn, std::size(kBuiltIn), name);
}

std::optional<QColor> cinnamonPanel(const QString& name, const QStringList& dirs, const QString& defaultTheme)
{
    QString path;
    // An empty name or "cinnamon" uses the caller's default style sheet.
    if (name.isEmpty() || name == QLatin1String("cinnamon")) {
        path = defaultTheme;
    } else if (!name.contains(QLatin1Char('/'))) {
        for (const QString& dir : dirs) {
            const QString candidate = dir + QLatin1Char('/') + name + QStringLiteral("/cinnamon/cinnamon.css");
            if (QFile::exists(candidate)) {
                path = candidate;
                break;
            }
        }
    }
    if (path.isEmpty())
        return std::nullopt;
    // A missing file reads as empty and yields no colour.
    return ruleBackground(readAll(path), QStringLiteral("#panel"));
}

bool isDark(const QColor& colour)
{
    // Rec. 709 luma, as the eye weighs red, green and blue.
    const QColor c = colour.toRgb();
    // The threshold is half of full luma: mid grey #808080 scores about 0.502, so it counts as
    // light.
    return 0.2126 * c.redF() + 0.7152 * c.greenF() + 0.0722 * c.blueF() < 0.5;
}

} // namespace Dunmorra::Platform::ThemeColors
