/*
 * Watches form a thread-local chain: each constructor makes itself current and each destructor
 * restores the watch it replaced.
 */
#include "model/XMLNumberWatch.h"

thread_local CXMLNumberWatch* CXMLNumberWatch::s_current = nullptr;

CXMLNumberWatch::CXMLNumberWatch() : m_previous(s_current) { s_current = this; }

CXMLNumberWatch::~CXMLNumberWatch() { s_current = m_previous; }

void CXMLNumberWatch::Note(const Number& number)
{
    if (s_current)
        s_current->m_numbers.insert(number);
}
