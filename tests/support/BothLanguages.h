#pragma once

#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

#include <functional>

namespace Dunmorra::Test {

// Runs `body` in English, then again with the compiled Spanish catalogue
// installed (HALVORIN_QM_DIR: the build's folder of .qm files).
inline void inEnglishAndSpanish(const std::function<void(bool inSpanish)>& body)
{
    QTranslator spanish;
    ASSERT_TRUE(spanish.load(QStringLiteral(HALVORIN_QM_DIR "/halvorin_es.qm")));
    body(false);
    QCoreApplication::installTranslator(&spanish);
    body(true);
    QCoreApplication::removeTranslator(&spanish);
}

} // namespace Dunmorra::Test
