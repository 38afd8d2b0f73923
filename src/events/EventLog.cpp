/*
 * Holds the decoded records in arrival order, pre-sized for a full register.
 */
#include "EventLog.h"

EventLog::EventLog() {
  records_.reserve(ReservedRecords);
}
