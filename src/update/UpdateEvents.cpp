/*
 * Builds the runtime type descriptions of the update events and of the download status enum. Each
 * description is a function-local static: it is built on the first call, once even when several
 * threads ask together, and later calls return the same object.
 */
#include "update/UpdateEvents.h"

namespace quillon {

const TypeInfo& EventHotUpdateStatus::StaticType() {
  // The text given to Field is separate from the C++ member name, so renaming a member does not
  // change the described name.
  static const TypeInfo type = ClassBuilder<EventHotUpdateStatus, EventBase>("Quillon.EventHotUpdateStatus")
                                   .Field("text", &EventHotUpdateStatus::text)
                                   .Field("progress", &EventHotUpdateStatus::progress)
                                   .Build();
  return type;
}

// Has no fields to describe: the arrival of the event is the whole message.
const TypeInfo& EventHotUpdateFinish::StaticType() {
  static const TypeInfo type =
      ClassBuilder<EventHotUpdateFinish, EventBase>("Quillon.EventHotUpdateFinish").Build();
  return type;
}

const TypeInfo& EventUpgradeCheckFinish::StaticType() {
  static const TypeInfo type =
      ClassBuilder<EventUpgradeCheckFinish, EventBase>("Quillon.EventUpgradeCheckFinish").Build();
  return type;
}

// An enum cannot have a static member function, so a free function is chosen by its tag argument
// instead.
const TypeInfo& DescribeType(TypeTag<UpgradeDownloadStatus>) {
  static const TypeInfo type = EnumBuilder<UpgradeDownloadStatus>("Quillon.UpgradeDownloadStatus")
                                   .Value("Begin", UpgradeDownloadStatus::Begin)
                                   .Value("Running", UpgradeDownloadStatus::Running)
                                   .Value("Success", UpgradeDownloadStatus::Success)
                                   .Value("Failed", UpgradeDownloadStatus::Failed)
                                   .Value("DiskFull", UpgradeDownloadStatus::DiskFull)
                                   .Build();
  return type;
}

// The status is described along with both byte counts, so one event type serves every phase from
// Begin to DiskFull.
const TypeInfo& EventUpgradeProgress::StaticType() {
  static const TypeInfo type = ClassBuilder<EventUpgradeProgress, EventBase>("Quillon.EventUpgradeProgress")
                                   .Field("status", &EventUpgradeProgress::status)
                                   .Field("downloadedBytes", &EventUpgradeProgress::downloadedBytes)
                                   .Field("totalBytes", &EventUpgradeProgress::totalBytes)
                                   .Build();
  return type;
}

}  // namespace quillon
