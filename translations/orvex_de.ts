<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>ApplicationChooser</name>
    <message>
        <location filename="../src/preferences/ApplicationChooser.ui" line="+5"/>
        <source>Orvex</source>
        <translation>Orvex</translation>
    </message>
    <message>
        <location line="+9"/>
        <location line="+2"/>
        <source>Search applications</source>
        <translation>Anwendungen durchsuchen</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Applications</source>
        <translation>Anwendungen</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>No application matches.</source>
        <translation>Keine Anwendung passt.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>&amp;Other…</source>
        <translation>&amp;Andere …</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Choose an application file that is not listed</source>
        <translation>Eine Anwendungsdatei wählen, die nicht aufgeführt ist</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>BlacklistWindowController</name>
    <message>
        <location filename="../src/preferences/BlacklistWindowController.ui" line="+6"/>
        <location filename="../src/preferences/BlacklistWindowController.cpp" line="+101"/>
        <source>Blacklist</source>
        <translation>Ausschlussliste</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Applications never shown as running</source>
        <translation>Anwendungen, die nie als laufend gezeigt werden</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Add an application</source>
        <translation>Eine Anwendung hinzufügen</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>−</source>
        <translation>−</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Remove the selected application</source>
        <translation>Die gewählte Anwendung entfernen</translation>
    </message>
    <message>
        <location filename="../src/preferences/BlacklistWindowController.cpp" line="-1"/>
        <source>Select the application you would like to blacklist. </source>
        <translation>Wählen Sie die Anwendung, die auf die Ausschlussliste soll. </translation>
    </message>
</context>
<context>
    <name>CloseButton</name>
    <message>
        <location filename="../src/chrome/CloseButtonAccessible.cpp" line="+35"/>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>ColorSelectViewController</name>
    <message>
        <location filename="../src/preferences/ColorSelectViewController.ui" line="+6"/>
        <source>Tint</source>
        <translation>Färbung</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>White</source>
        <translation>Weiß</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Silver</source>
        <translation>Silber</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Graphite</source>
        <translation>Graphit</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Midnight</source>
        <translation>Mitternacht</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Yellow</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Teal</source>
        <translation>Blaugrün</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Purple</source>
        <translation>Violett</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Pink</source>
        <translation>Rosa</translation>
    </message>
</context>
<context>
    <name>CompanionHandOff</name>
    <message>
        <location filename="../src/messaging/CompanionHandOff.cpp" line="+18"/>
        <source>Orvex could not hand this to Orvex Toolkit, so nothing was done.</source>
        <translation>Orvex konnte das nicht an Orvex Toolkit übergeben, daher ist nichts geschehen.</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>This is too large to hand to Orvex Toolkit, so nothing was done.</source>
        <translation>Das ist zu groß, um es an Orvex Toolkit zu übergeben, daher ist nichts geschehen.</translation>
    </message>
</context>
<context>
    <name>CompanionVersionCheck</name>
    <message>
        <location filename="../src/app/CompanionVersionCheck.cpp" line="+70"/>
        <source>New version of Orvex Toolkit available</source>
        <translation>Neue Version von Orvex Toolkit verfügbar</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Download and install the most recent version now to take advantage of the latest features.
Restart Orvex afterwards.</source>
        <translation>Laden und installieren Sie jetzt die neueste Version, um die neuesten Funktionen zu nutzen.
Starten Sie Orvex danach neu.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Later</source>
        <translation>Später</translation>
    </message>
</context>
<context>
    <name>ContextMenuActions</name>
    <message>
        <location filename="../src/controllers/ContextMenuActions.cpp" line="+82"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>Rename Item</source>
        <translation>Eintrag umbenennen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <location line="+83"/>
        <source>New Collection</source>
        <translation>Neue Sammlung</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+14"/>
        <source>Create</source>
        <translation>Erstellen</translation>
    </message>
    <message>
        <location line="-13"/>
        <source>Collection Name</source>
        <translation>Name der Sammlung</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>New Script</source>
        <translation>Neues Skript</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Script Name</source>
        <translation>Name des Skripts</translation>
    </message>
</context>
<context>
    <name>DirectoryGridItem</name>
    <message>
        <location filename="../src/browser/DirectoryGridItem.cpp" line="+27"/>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Open With</source>
        <translation>Öffnen mit</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Show in File Manager</source>
        <translation>In der Dateiverwaltung zeigen</translation>
    </message>
</context>
<context>
    <name>DirectoryViewController</name>
    <message>
        <location filename="../src/browser/DirectoryViewController.ui" line="+34"/>
        <source>Loading</source>
        <translation>Wird geladen</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Folder contents</source>
        <translation>Ordnerinhalt</translation>
    </message>
    <message>
        <location filename="../src/browser/DirectoryViewController.cpp" line="+145"/>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>This folder is empty.</source>
        <translation>Dieser Ordner ist leer.</translation>
    </message>
</context>
<context>
    <name>GnomePieReader</name>
    <message>
        <location filename="../src/import/GnomePieReader.cpp" line="+89"/>
        <source>a key stroke</source>
        <translation>ein Tastendruck</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>it opens the pie “%1”, a collection of its own</source>
        <translation>es öffnet das Menü „%1“, das eine eigene Sammlung ist</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>the pie it opens is not in the file</source>
        <translation>das Menü, das es öffnet, steht nicht in der Datei</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>a slice of the kind “%1”</source>
        <translation>ein Eintrag der Art „%1“</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Home</source>
        <translation>Persönlicher Ordner</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>a list Gnome-Pie fills as it runs</source>
        <translation>eine Liste, die Gnome-Pie erst beim Laufen füllt</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Devices</source>
        <translation>Geräte</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Main Menu</source>
        <translation>Hauptmenü</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Session</source>
        <translation>Sitzung</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Window List</source>
        <translation>Fensterliste</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Clipboard</source>
        <translation>Zwischenablage</translation>
    </message>
    <message>
        <location line="+43"/>
        <location line="+29"/>
        <source>it is not well-formed XML (line %1: %2)</source>
        <translation>sie ist kein wohlgeformtes XML (Zeile %1: %2)</translation>
    </message>
    <message>
        <location line="-26"/>
        <source>it holds no Gnome-Pie pies</source>
        <translation>sie enthält keine Gnome-Pie-Menüs</translation>
    </message>
</context>
<context>
    <name>ImageWell</name>
    <message>
        <location filename="../src/editors/ImageWell.cpp" line="+16"/>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
</context>
<context>
    <name>ImportedItems</name>
    <message>
        <location filename="../src/import/ImportedItems.cpp" line="+59"/>
        <source>%1 is not on this computer</source>
        <translation>%1 gibt es auf diesem Rechner nicht</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>nothing in it could be imported</source>
        <translation>nichts darin ließ sich importieren</translation>
    </message>
</context>
<context>
    <name>ItemEditorViewController</name>
    <message>
        <location filename="../src/editors/ItemEditorViewController.cpp" line="+17"/>
        <source>Save the changes?</source>
        <translation>Die Änderungen speichern?</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>What the editor holds differs from what is stored.</source>
        <translation>Der Inhalt des Editors weicht vom Gespeicherten ab.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Discard</source>
        <translation>Verwerfen</translation>
    </message>
</context>
<context>
    <name>KandoReader</name>
    <message>
        <location filename="../src/import/KandoReader.cpp" line="+26"/>
        <source>Untitled</source>
        <translation>Ohne Namen</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>a command item without a command</source>
        <translation>ein Befehlseintrag ohne Befehl</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>a link without a URI</source>
        <translation>ein Link ohne Adresse</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>a file item without a path</source>
        <translation>ein Dateieintrag ohne Pfad</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>a simulated hotkey</source>
        <translation>ein simuliertes Tastenkürzel</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>a key macro</source>
        <translation>ein Tastenmakro</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>a text to type</source>
        <translation>ein Text zum Eintippen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>a redirect to another Kando menu</source>
        <translation>ein Verweis auf ein anderes Kando-Menü</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>an item of the kind “%1”</source>
        <translation>ein Eintrag der Art „%1“</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>it is not valid JSON (%1 at character %2)</source>
        <translation>sie ist kein gültiges JSON (%1 bei Zeichen %2)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>it holds no Kando menus</source>
        <translation>sie enthält keine Kando-Menüs</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>a menu without items</source>
        <translation>ein Menü ohne Einträge</translation>
    </message>
</context>
<context>
    <name>LinkEditorViewController</name>
    <message>
        <location filename="../src/editors/LinkEditorViewController.ui" line="+9"/>
        <source>Edit Link</source>
        <translation>Link bearbeiten</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Drop an image here to use it for the link</source>
        <translation>Ein Bild hierher ziehen, um es für den Link zu verwenden</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+7"/>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <location line="-1"/>
        <source>https://</source>
        <translation>https://</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Discard</source>
        <translation>Verwerfen</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
</context>
<context>
    <name>LinuxWorkspace</name>
    <message>
        <location filename="../src/platform/linux/LinuxWorkspace.cpp" line="+343"/>
        <source>The application “%1” does not exist.</source>
        <translation>Die Anwendung „%1“ gibt es nicht.</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Could not start “%1”.</source>
        <translation>„%1“ ließ sich nicht starten.</translation>
    </message>
</context>
<context>
    <name>ListExport</name>
    <message>
        <location filename="../src/import/ListExport.cpp" line="+15"/>
        <source>the list of items cannot be read: %1</source>
        <translation>die Liste der Einträge lässt sich nicht lesen: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>it is not a list</source>
        <translation>sie ist keine Liste</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 is a folder</source>
        <translation>%1 ist ein Ordner</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 cannot be written: %2</source>
        <translation>%1 lässt sich nicht schreiben: %2</translation>
    </message>
</context>
<context>
    <name>MenuImport</name>
    <message>
        <location filename="../src/import/MenuImport.cpp" line="+74"/>
        <source>there is no such file</source>
        <translation>diese Datei gibt es nicht</translation>
    </message>
    <message>
        <location line="-37"/>
        <source>it is a property list but not a list of Orvex items</source>
        <translation>sie ist eine Property-List, aber keine Liste von Orvex-Einträgen</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>it is not on this computer</source>
        <translation>es ist nicht auf diesem Rechner</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>it is on the ring already</source>
        <translation>es ist schon auf dem Ring</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>it is neither Gnome-Pie’s pies.conf, Kando’s menus.json nor a list Orvex exported</source>
        <translation>sie ist weder die pies.conf von Gnome-Pie noch die menus.json von Kando noch eine von Orvex exportierte Liste</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>Nothing from %1 could be added to the ring.</source>
        <translation>Aus %1 ließ sich nichts zum Ring hinzufügen.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Added from %1 to the end of the ring: %2.</source>
        <translation>Aus %1 am Ende des Rings hinzugefügt: %2.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Not imported:</source>
        <translation>Nicht importiert:</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Nothing was imported from %1: %2.</source>
        <translation>Aus %1 wurde nichts importiert: %2.</translation>
    </message>
</context>
<context>
    <name>MenuImportPanel</name>
    <message>
        <location filename="../src/preferences/MenuImportPanel.cpp" line="+25"/>
        <location line="+2"/>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <location line="-1"/>
        <source>Choose the menus to bring along: Gnome-Pie’s pies.conf or Kando’s menus.json.</source>
        <translation>Wählen Sie die Menüs, die Sie mitnehmen möchten: die pies.conf von Gnome-Pie oder die menus.json von Kando.</translation>
    </message>
    <message>
        <location line="+9"/>
        <location line="+6"/>
        <source>Nothing was imported</source>
        <translation>Nichts wurde importiert</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Menus imported</source>
        <translation>Menüs importiert</translation>
    </message>
</context>
<context>
    <name>MenuPath</name>
    <message>
        <location filename="../src/import/MenuPath.cpp" line="+13"/>
        <source>“%1”: %2</source>
        <translation>„%1“: %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>“%1” in “%2”: %3</source>
        <translation>„%1“ in „%2“: %3</translation>
    </message>
</context>
<context>
    <name>PortalGlobalShortcuts</name>
    <message>
        <location filename="../src/platform/linux/PortalGlobalShortcuts.cpp" line="+203"/>
        <source>Show the Orvex ring</source>
        <translation>Den Orvex-Ring zeigen</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <location filename="../src/browser/LocalDirectorySource.cpp" line="+54"/>
        <source>You do not have permission to see this folder&apos;s contents.</source>
        <translation>Sie dürfen den Inhalt dieses Ordners nicht sehen.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>This folder no longer exists.</source>
        <translation>Diesen Ordner gibt es nicht mehr.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>This is not a folder.</source>
        <translation>Das ist kein Ordner.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The folder could not be read: %1</source>
        <translation>Der Ordner ließ sich nicht lesen: %1</translation>
    </message>
    <message>
        <location filename="../src/editors/DroppedImage.cpp" line="+28"/>
        <source>The image is too large. Choose an image under %1 MB.</source>
        <translation>Das Bild ist zu groß. Wählen Sie ein Bild unter %1 MB.</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+45"/>
        <source>This is not a PNG, JPEG, SVG or TIFF image.</source>
        <translation>Das ist kein PNG-, JPEG-, SVG- oder TIFF-Bild.</translation>
    </message>
    <message>
        <location line="-39"/>
        <source>The image could not be read.</source>
        <translation>Das Bild ließ sich nicht lesen.</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Nothing was dropped.</source>
        <translation>Es wurde nichts abgelegt.</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Only image files can be dropped here.</source>
        <translation>Hier lassen sich nur Bilddateien ablegen.</translation>
    </message>
    <message>
        <location filename="../src/foundation/LinkAddress.cpp" line="+15"/>
        <source>Addresses that run code or carry data cannot be saved as links.</source>
        <translation>Adressen, die Code ausführen oder Daten enthalten, lassen sich nicht als Link speichern.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Enter a full address, such as https://example.org.</source>
        <translation>Geben Sie eine vollständige Adresse ein, etwa https://example.org.</translation>
    </message>
    <message>
        <location filename="../src/app/PlatformServices.cpp" line="+103"/>
        <source>Orvex Toolkit did nothing</source>
        <translation>Orvex Toolkit hat nichts getan</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../src/items/AppMenuItem.cpp" line="+32"/>
        <source>The application cannot be found.</source>
        <translation>Die Anwendung ist nicht zu finden.</translation>
    </message>
    <message>
        <location filename="../src/items/FileMenuItem.cpp" line="+43"/>
        <source>The file cannot be found.</source>
        <translation>Die Datei ist nicht zu finden.</translation>
    </message>
    <message>
        <location line="+12"/>
        <location filename="../src/platform/linux/LinuxWorkspace.cpp" line="+43"/>
        <source>The file is not there any more.</source>
        <translation>Die Datei ist nicht mehr da.</translation>
    </message>
    <message>
        <location filename="../src/items/OpenFailure.cpp" line="+10"/>
        <source>“%1” could not be opened</source>
        <translation>„%1“ ließ sich nicht öffnen</translation>
    </message>
    <message>
        <location filename="../src/platform/linux/LinuxWorkspace.cpp" line="+7"/>
        <source>No application is set to open files of this type (%1).</source>
        <translation>Keine Anwendung ist zum Öffnen von Dateien dieser Art (%1) eingestellt.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>No application is set to open this file.</source>
        <translation>Keine Anwendung ist zum Öffnen dieser Datei eingestellt.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>No web browser is set on this computer.</source>
        <translation>Auf diesem Rechner ist kein Webbrowser eingestellt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No application is set to open “%1:” addresses.</source>
        <translation>Keine Anwendung ist zum Öffnen von „%1:“-Adressen eingestellt.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>It could not be opened: %1</source>
        <translation>Es ließ sich nicht öffnen: %1</translation>
    </message>
    <message>
        <location filename="../src/items/RunningApplicationQueries.cpp" line="+29"/>
        <source>“%1” was not quit</source>
        <translation>„%1“ wurde nicht beendet</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>It is no longer running.</source>
        <translation>Es läuft nicht mehr.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Orvex Toolkit, which quits applications, cannot be reached.</source>
        <translation>Orvex Toolkit, das Anwendungen beendet, ist nicht erreichbar.</translation>
    </message>
</context>
<context>
    <name>RingContextMenus</name>
    <message>
        <location filename="../src/controllers/RingContextMenus.cpp" line="+55"/>
        <source>Item Menu</source>
        <translation>Eintragsmenü</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Open With</source>
        <translation>Öffnen mit</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Open With...</source>
        <translation>Öffnen mit …</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Ungroup Collection</source>
        <translation>Sammlung auflösen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Quit Application</source>
        <translation>Anwendung beenden</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Remove from Orvex</source>
        <translation>Aus Orvex entfernen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Keep in Orvex</source>
        <translation>In Orvex behalten</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Ring Menu</source>
        <translation>Ringmenü</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>New Collection</source>
        <translation>Neue Sammlung</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>New Script</source>
        <translation>Neues Skript</translation>
    </message>
</context>
<context>
    <name>RingItem</name>
    <message>
        <location filename="../src/ring/RingItemAccessible.cpp" line="+23"/>
        <source>running</source>
        <translation>läuft</translation>
    </message>
</context>
<context>
    <name>RingView</name>
    <message>
        <location filename="../src/ring/RingViewAccessible.cpp" line="+60"/>
        <source>Ring</source>
        <translation>Ring</translation>
    </message>
</context>
<context>
    <name>SettingsWindowController</name>
    <message>
        <location filename="../src/preferences/SettingsWindowController.ui" line="+5"/>
        <source>Orvex Settings</source>
        <translation>Orvex-Einstellungen</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Shortcut:</source>
        <translation>Tastenkürzel:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Shortcut</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Gesture:</source>
        <translation>Geste:</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Keyboard shortcut only</source>
        <translation>Nur Tastenkürzel</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Three fingers resting</source>
        <translation>Drei Finger aufgelegt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Three fingers spreading</source>
        <translation>Drei Finger spreizen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Four fingers spreading</source>
        <translation>Vier Finger spreizen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Four fingers resting</source>
        <translation>Vier Finger aufgelegt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Circle clockwise with the pointer</source>
        <translation>Mit dem Zeiger im Uhrzeigersinn kreisen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Middle mouse button</source>
        <translation>Mittlere Maustaste</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Back mouse button</source>
        <translation>Maustaste „Zurück“</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Forward mouse button</source>
        <translation>Maustaste „Vorwärts“</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>?</source>
        <translation>?</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Show how the gesture works</source>
        <translation>Zeigen, wie die Geste geht</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Ring size:</source>
        <translation>Ringgröße:</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Small</source>
        <translation>Klein</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Medium</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Large</source>
        <translation>Groß</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Extra large</source>
        <translation>Sehr groß</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Position:</source>
        <translation>Position:</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Around the pointer</source>
        <translation>Um den Zeiger</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Centre of the screen</source>
        <translation>Bildschirmmitte</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Titles:</source>
        <translation>Titel:</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Hovered item only</source>
        <translation>Nur der Eintrag unter dem Zeiger</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>All items</source>
        <translation>Alle Einträge</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Running apps:</source>
        <translation>Laufende Anwendungen:</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Hidden</source>
        <translation>Ausgeblendet</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Shown in grey</source>
        <translation>Grau gezeigt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Shown in colour</source>
        <translation>Farbig gezeigt</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Swift mode:</source>
        <translation>Schnellmodus:</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Enabled</source>
        <translation>Eingeschaltet</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Running Apps Only</source>
        <translation>Nur laufende Anwendungen</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>i</source>
        <translation>i</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>About swift mode</source>
        <translation>Über den Schnellmodus</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Tint:</source>
        <translation>Färbung:</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Tint</source>
        <translation>Färbung</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Choose the tint of the ring</source>
        <translation>Die Färbung des Rings wählen</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Magnify items under the pointer</source>
        <translation>Einträge unter dem Zeiger vergrößern</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Show the file manager on the ring</source>
        <translation>Die Dateiverwaltung auf dem Ring zeigen</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Start Orvex at login</source>
        <translation>Orvex bei der Anmeldung starten</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>&amp;Blacklist…</source>
        <translation>&amp;Ausschlussliste …</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Import…</source>
        <translation>&amp;Importieren …</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Web Site</source>
        <translation>&amp;Webseite</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>&amp;Quit Orvex</source>
        <translation>Orvex &amp;beenden</translation>
    </message>
    <message>
        <location filename="../src/preferences/SettingsWindowController.cpp" line="+263"/>
        <source>Orvex starts at login from a build folder (%1): the login entry stops working when that build is cleaned, moved or deleted.</source>
        <translation>Orvex startet bei der Anmeldung aus einem Build-Ordner (%1): Der Anmeldeeintrag funktioniert nicht mehr, sobald dieser Build bereinigt, verschoben oder gelöscht wird.</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>%1 (unavailable here)</source>
        <translation>%1 (hier nicht verfügbar)</translation>
    </message>
    <message>
        <location line="+91"/>
        <source>Swift Mode</source>
        <translation>Schnellmodus</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Enabled: Every item in Orvex is opened as soon as you move your mouse cursor over it. 

Running Apps Only: When you move your mouse cursor over a running application it is opened immediately. All other items work by clicking.

Note: To add items to Orvex via Drag &amp; Drop, please make sure Swift Mode is turned off.</source>
        <translation>Eingeschaltet: Jeder Eintrag in Orvex öffnet sich, sobald Sie den Mauszeiger darüber bewegen. 

Nur laufende Anwendungen: Eine laufende Anwendung öffnet sich sofort, wenn Sie den Mauszeiger darüber bewegen. Alle anderen Einträge öffnen Sie mit einem Klick.

Hinweis: Um Einträge per Ziehen und Ablegen zu Orvex hinzuzufügen, schalten Sie den Schnellmodus bitte aus.</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>The web site could not be opened.</source>
        <translation>Die Webseite ließ sich nicht öffnen.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>No web browser opened %1. Make sure that a default web browser is set in your desktop&apos;s settings.</source>
        <translation>Kein Webbrowser hat %1 geöffnet. Stellen Sie in den Einstellungen Ihrer Arbeitsumgebung einen Standard-Webbrowser ein.</translation>
    </message>
</context>
<context>
    <name>ShellScriptEditorViewController</name>
    <message>
        <location filename="../src/editors/ShellScriptEditorViewController.ui" line="+21"/>
        <source>Drop an image here to use it for the script</source>
        <translation>Ein Bild hierher ziehen, um es für das Skript zu verwenden</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Script</source>
        <translation>Skript</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Discard</source>
        <translation>Verwerfen</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
</context>
<context>
    <name>ShellScriptMenuItem</name>
    <message>
        <location filename="../src/items/ShellScriptMenuItem.cpp" line="+22"/>
        <source># This script runs when you click its item in the ring.</source>
        <translation># Dieses Skript läuft, wenn Sie seinen Eintrag im Ring anklicken.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source># Right click the item and choose Edit to put your own commands here;</source>
        <translation># Klicken Sie den Eintrag mit der rechten Maustaste an und wählen Sie „Bearbeiten“, um hier eigene Befehle einzutragen;</translation>
    </message>
    <message>
        <location line="+2"/>
        <source># a first line such as #!/usr/bin/env python3 picks another interpreter.</source>
        <translation># eine erste Zeile wie #!/usr/bin/env python3 wählt einen anderen Interpreter.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source># Shows a desktop notification:</source>
        <translation># Zeigt eine Desktop-Benachrichtigung:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Right click a script item and choose Edit to add your own script.</source>
        <translation>Klicken Sie einen Skripteintrag mit der rechten Maustaste an und wählen Sie „Bearbeiten“, um Ihr eigenes Skript einzutragen.</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>Script - %1</source>
        <translation>Skript – %1</translation>
    </message>
</context>
<context>
    <name>ShortcutRecorderView</name>
    <message>
        <location filename="../src/preferences/ShortcutRecorderView.cpp" line="+177"/>
        <source>Use Old Shortcut</source>
        <translation>Altes Tastenkürzel verwenden</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Type New Shortcut</source>
        <translation>Neues Tastenkürzel drücken</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Type Shortcut</source>
        <translation>Tastenkürzel drücken</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Record Shortcut</source>
        <translation>Tastenkürzel aufnehmen</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Delete shortcut</source>
        <translation>Tastenkürzel löschen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Another program has taken this shortcut.
Click to record new shortcut</source>
        <translation>Ein anderes Programm hat dieses Tastenkürzel belegt.
Klicken, um ein neues Tastenkürzel aufzunehmen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Click to record new shortcut</source>
        <translation>Klicken, um ein neues Tastenkürzel aufzunehmen</translation>
    </message>
    <message>
        <location line="+235"/>
        <source>The key combination %1 cannot be used</source>
        <translation>Die Tastenkombination %1 lässt sich nicht verwenden</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>This key cannot be used in a shortcut.</source>
        <translation>Diese Taste lässt sich nicht in einem Tastenkürzel verwenden.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Your keyboard layout gives the key no name that Orvex can grab. Choose another key.</source>
        <translation>Ihre Tastaturbelegung gibt der Taste keinen Namen, den Orvex belegen kann. Wählen Sie eine andere Taste.</translation>
    </message>
</context>
<context>
    <name>ShortcutValidator</name>
    <message>
        <location filename="../src/preferences/ShortcutValidator.cpp" line="+57"/>
        <source>This combination cannot be used because it is already used by a system-wide keyboard shortcut.
If you really want to use this key combination, most shortcuts can be changed in your desktop&apos;s keyboard settings.</source>
        <translation>Diese Kombination lässt sich nicht verwenden, weil sie schon ein systemweites Tastenkürzel belegt.
Wenn Sie diese Tastenkombination wirklich verwenden möchten: Die meisten Tastenkürzel lassen sich in den Tastatureinstellungen Ihrer Arbeitsumgebung ändern.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>This shortcut cannot be used because it is already used by the menu item ‘%1’.</source>
        <translation>Dieses Tastenkürzel lässt sich nicht verwenden, weil es schon der Menüeintrag „%1“ verwendet.</translation>
    </message>
</context>
<context>
    <name>StatusItem</name>
    <message>
        <location filename="../src/app/StatusItem.cpp" line="+25"/>
        <source>Settings…</source>
        <translation>Einstellungen …</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Quit Orvex</source>
        <translation>Orvex beenden</translation>
    </message>
</context>
<context>
    <name>TriggerAvailability</name>
    <message>
        <location filename="../src/settings/TriggerAvailability.cpp" line="+73"/>
        <source>To show the ring over every window, add this line to sway&apos;s configuration (~/.config/sway/config) and reload it: bindsym Mod4+space exec orvex --show-ring</source>
        <translation>Damit der Ring über jedem Fenster erscheint, fügen Sie diese Zeile der Konfiguration von sway (~/.config/sway/config) hinzu und laden Sie sie neu: bindsym Mod4+space exec orvex --show-ring</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>To show the ring over every window, add this line to hyprland.conf: bind = SUPER, space, exec, orvex --show-ring</source>
        <translation>Damit der Ring über jedem Fenster erscheint, fügen Sie diese Zeile zu hyprland.conf hinzu: bind = SUPER, space, exec, orvex --show-ring</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>To show the ring over every window, add a custom shortcut with the command “orvex --show-ring” in Settings → Keyboard → Keyboard Shortcuts → Custom Shortcuts.</source>
        <translation>Damit der Ring über jedem Fenster erscheint, legen Sie unter Einstellungen → Tastatur → Tastenkürzel → Eigene Tastenkürzel ein Tastenkürzel mit dem Befehl „orvex --show-ring“ an.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>To show the ring over every window, add the command “orvex --show-ring” in System Settings → Shortcuts → Add New → Command or Script.</source>
        <translation>Damit der Ring über jedem Fenster erscheint, fügen Sie den Befehl „orvex --show-ring“ unter Systemeinstellungen → Kurzbefehle → Neu hinzufügen → Befehl oder Skript hinzu.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>To show the ring over every window, bind the command “orvex --show-ring” to a key in the desktop&apos;s keyboard settings.</source>
        <translation>Damit der Ring über jedem Fenster erscheint, legen Sie den Befehl „orvex --show-ring“ in den Tastatureinstellungen Ihrer Arbeitsumgebung auf eine Taste.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>This trigger cannot work in a Wayland session: it needs the pointer over every window, and Orvex sees the pointer only over X11 windows.</source>
        <translation>Dieser Auslöser funktioniert in einer Wayland-Sitzung nicht: Er braucht den Zeiger über jedem Fenster, und Orvex sieht den Zeiger nur über X11-Fenstern.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Touchpad gestures cannot work yet: only members of the “input” group may read the touchpad. Add yourself to it (sudo usermod -aG input $USER) and log in again.</source>
        <translation>Touchpad-Gesten funktionieren noch nicht: Nur Mitglieder der Gruppe „input“ dürfen das Touchpad lesen. Fügen Sie sich hinzu (sudo usermod -aG input $USER) und melden Sie sich neu an.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Touchpad gestures cannot work here: no touchpad was found.</source>
        <translation>Touchpad-Gesten funktionieren hier nicht: Es wurde kein Touchpad gefunden.</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>The desktop is binding the shortcut; it may ask you to confirm it.</source>
        <translation>Die Arbeitsumgebung richtet das Tastenkürzel ein; vielleicht bittet sie Sie, es zu bestätigen.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>The shortcut works meanwhile.</source>
        <translation>Das Tastenkürzel funktioniert trotzdem.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Nothing shows the ring yet: record a shortcut.</source>
        <translation>Noch zeigt nichts den Ring: Nehmen Sie ein Tastenkürzel auf.</translation>
    </message>
</context>
</TS>
