<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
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
        <translation>Rechercher des applications</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Applications</source>
        <translation>Applications</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>No application matches.</source>
        <translation>Aucune application ne correspond.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>&amp;Other…</source>
        <translation>&amp;Autre…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Choose an application file that is not listed</source>
        <translation>Choisir un fichier d’application qui n’est pas dans la liste</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>BlacklistWindowController</name>
    <message>
        <location filename="../src/preferences/BlacklistWindowController.ui" line="+6"/>
        <location filename="../src/preferences/BlacklistWindowController.cpp" line="+101"/>
        <source>Blacklist</source>
        <translation>Liste d’exclusion</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Applications never shown as running</source>
        <translation>Applications jamais montrées comme en cours d’exécution</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Add an application</source>
        <translation>Ajouter une application</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>−</source>
        <translation>−</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Remove the selected application</source>
        <translation>Retirer l’application sélectionnée</translation>
    </message>
    <message>
        <location filename="../src/preferences/BlacklistWindowController.cpp" line="-1"/>
        <source>Select the application you would like to blacklist. </source>
        <translation>Choisissez l’application à mettre sur la liste d’exclusion. </translation>
    </message>
</context>
<context>
    <name>CloseButton</name>
    <message>
        <location filename="../src/chrome/CloseButtonAccessible.cpp" line="+35"/>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>ColorSelectViewController</name>
    <message>
        <location filename="../src/preferences/ColorSelectViewController.ui" line="+6"/>
        <source>Tint</source>
        <translation>Teinte</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>White</source>
        <translation>Blanc</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Silver</source>
        <translation>Argent</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Graphite</source>
        <translation>Graphite</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Midnight</source>
        <translation>Minuit</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Red</source>
        <translation>Rouge</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Yellow</source>
        <translation>Jaune</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Green</source>
        <translation>Vert</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Teal</source>
        <translation>Bleu canard</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Blue</source>
        <translation>Bleu</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Purple</source>
        <translation>Violet</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Pink</source>
        <translation>Rose</translation>
    </message>
</context>
<context>
    <name>CompanionHandOff</name>
    <message>
        <location filename="../src/messaging/CompanionHandOff.cpp" line="+18"/>
        <source>Orvex could not hand this to Orvex Toolkit, so nothing was done.</source>
        <translation>Orvex n’a pas pu transmettre cela à Orvex Toolkit ; rien n’a donc été fait.</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>This is too large to hand to Orvex Toolkit, so nothing was done.</source>
        <translation>C’est trop volumineux pour être transmis à Orvex Toolkit ; rien n’a donc été fait.</translation>
    </message>
</context>
<context>
    <name>CompanionVersionCheck</name>
    <message>
        <location filename="../src/app/CompanionVersionCheck.cpp" line="+70"/>
        <source>New version of Orvex Toolkit available</source>
        <translation>Nouvelle version d’Orvex Toolkit disponible</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Download and install the most recent version now to take advantage of the latest features.
Restart Orvex afterwards.</source>
        <translation>Téléchargez et installez dès maintenant la version la plus récente pour profiter des dernières fonctionnalités.
Redémarrez ensuite Orvex.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Later</source>
        <translation>Plus tard</translation>
    </message>
</context>
<context>
    <name>ContextMenuActions</name>
    <message>
        <location filename="../src/controllers/ContextMenuActions.cpp" line="+82"/>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>Rename Item</source>
        <translation>Renommer l’élément</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Rename</source>
        <translation>Renommer</translation>
    </message>
    <message>
        <location line="+83"/>
        <source>New Collection</source>
        <translation>Nouvelle collection</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+14"/>
        <source>Create</source>
        <translation>Créer</translation>
    </message>
    <message>
        <location line="-13"/>
        <source>Collection Name</source>
        <translation>Nom de la collection</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>New Script</source>
        <translation>Nouveau script</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Script Name</source>
        <translation>Nom du script</translation>
    </message>
</context>
<context>
    <name>DirectoryGridItem</name>
    <message>
        <location filename="../src/browser/DirectoryGridItem.cpp" line="+27"/>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Open With</source>
        <translation>Ouvrir avec</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Show in File Manager</source>
        <translation>Afficher dans le gestionnaire de fichiers</translation>
    </message>
</context>
<context>
    <name>DirectoryViewController</name>
    <message>
        <location filename="../src/browser/DirectoryViewController.ui" line="+34"/>
        <source>Loading</source>
        <translation>Chargement</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Folder contents</source>
        <translation>Contenu du dossier</translation>
    </message>
    <message>
        <location filename="../src/browser/DirectoryViewController.cpp" line="+145"/>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Back</source>
        <translation>Retour</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>This folder is empty.</source>
        <translation>Ce dossier est vide.</translation>
    </message>
</context>
<context>
    <name>GnomePieReader</name>
    <message>
        <location filename="../src/import/GnomePieReader.cpp" line="+89"/>
        <source>a key stroke</source>
        <translation>une frappe de touche</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>it opens the pie “%1”, a collection of its own</source>
        <translation>elle ouvre le menu « %1 », qui est une collection à part</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>the pie it opens is not in the file</source>
        <translation>le menu qu’elle ouvre ne figure pas dans le fichier</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>a slice of the kind “%1”</source>
        <translation>une entrée de type « %1 »</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Home</source>
        <translation>Dossier personnel</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>a list Gnome-Pie fills as it runs</source>
        <translation>une liste que Gnome-Pie remplit pendant qu’il tourne</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Devices</source>
        <translation>Périphériques</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Main Menu</source>
        <translation>Menu principal</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Session</source>
        <translation>Session</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Window List</source>
        <translation>Liste des fenêtres</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Clipboard</source>
        <translation>Presse-papiers</translation>
    </message>
    <message>
        <location line="+43"/>
        <location line="+29"/>
        <source>it is not well-formed XML (line %1: %2)</source>
        <translation>ce n’est pas du XML bien formé (ligne %1 : %2)</translation>
    </message>
    <message>
        <location line="-26"/>
        <source>it holds no Gnome-Pie pies</source>
        <translation>il ne contient aucun menu Gnome-Pie</translation>
    </message>
</context>
<context>
    <name>ImageWell</name>
    <message>
        <location filename="../src/editors/ImageWell.cpp" line="+16"/>
        <source>Image</source>
        <translation>Image</translation>
    </message>
</context>
<context>
    <name>ImportedItems</name>
    <message>
        <location filename="../src/import/ImportedItems.cpp" line="+59"/>
        <source>%1 is not on this computer</source>
        <translation>%1 n’existe pas sur cet ordinateur</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>nothing in it could be imported</source>
        <translation>rien de son contenu n’a pu être importé</translation>
    </message>
</context>
<context>
    <name>ItemEditorViewController</name>
    <message>
        <location filename="../src/editors/ItemEditorViewController.cpp" line="+17"/>
        <source>Save the changes?</source>
        <translation>Enregistrer les modifications ?</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>What the editor holds differs from what is stored.</source>
        <translation>Le contenu de l’éditeur diffère de ce qui est enregistré.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Discard</source>
        <translation>Abandonner</translation>
    </message>
</context>
<context>
    <name>KandoReader</name>
    <message>
        <location filename="../src/import/KandoReader.cpp" line="+26"/>
        <source>Untitled</source>
        <translation>Sans nom</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>a command item without a command</source>
        <translation>une entrée de commande sans commande</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>a link without a URI</source>
        <translation>un lien sans adresse</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>a file item without a path</source>
        <translation>une entrée de fichier sans chemin</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>a simulated hotkey</source>
        <translation>un raccourci clavier simulé</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>a key macro</source>
        <translation>une macro clavier</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>a text to type</source>
        <translation>un texte à saisir</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>a redirect to another Kando menu</source>
        <translation>un renvoi vers un autre menu Kando</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>an item of the kind “%1”</source>
        <translation>une entrée de type « %1 »</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>it is not valid JSON (%1 at character %2)</source>
        <translation>ce n’est pas du JSON valide (%1 au caractère %2)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>it holds no Kando menus</source>
        <translation>il ne contient aucun menu Kando</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>a menu without items</source>
        <translation>un menu sans entrées</translation>
    </message>
</context>
<context>
    <name>LinkEditorViewController</name>
    <message>
        <location filename="../src/editors/LinkEditorViewController.ui" line="+9"/>
        <source>Edit Link</source>
        <translation>Modifier le lien</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Drop an image here to use it for the link</source>
        <translation>Déposez une image ici pour l’utiliser pour le lien</translation>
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
        <translation>Abandonner</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
</context>
<context>
    <name>LinuxWorkspace</name>
    <message>
        <location filename="../src/platform/linux/LinuxWorkspace.cpp" line="+343"/>
        <source>The application “%1” does not exist.</source>
        <translation>L’application « %1 » n’existe pas.</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Could not start “%1”.</source>
        <translation>Impossible de lancer « %1 ».</translation>
    </message>
</context>
<context>
    <name>ListExport</name>
    <message>
        <location filename="../src/import/ListExport.cpp" line="+15"/>
        <source>the list of items cannot be read: %1</source>
        <translation>la liste des éléments ne peut pas être lue : %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>it is not a list</source>
        <translation>ce n’est pas une liste</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 is a folder</source>
        <translation>%1 est un dossier</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 cannot be written: %2</source>
        <translation>%1 ne peut pas être écrit : %2</translation>
    </message>
</context>
<context>
    <name>MenuImport</name>
    <message>
        <location filename="../src/import/MenuImport.cpp" line="+74"/>
        <source>there is no such file</source>
        <translation>ce fichier n’existe pas</translation>
    </message>
    <message>
        <location line="-37"/>
        <source>it is a property list but not a list of Orvex items</source>
        <translation>c’est une liste de propriétés, mais pas une liste d’éléments d’Orvex</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>it is not on this computer</source>
        <translation>il n’est pas sur cet ordinateur</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>it is on the ring already</source>
        <translation>il est déjà sur l’anneau</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>it is neither Gnome-Pie’s pies.conf, Kando’s menus.json nor a list Orvex exported</source>
        <translation>ce n’est ni le pies.conf de Gnome-Pie, ni le menus.json de Kando, ni une liste exportée par Orvex</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>Nothing from %1 could be added to the ring.</source>
        <translation>Rien de %1 n’a pu être ajouté à l’anneau.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Added from %1 to the end of the ring: %2.</source>
        <translation>Ajouté depuis %1 à la fin de l’anneau : %2.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Not imported:</source>
        <translation>Non importé :</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Nothing was imported from %1: %2.</source>
        <translation>Rien n’a été importé depuis %1 : %2.</translation>
    </message>
</context>
<context>
    <name>MenuImportPanel</name>
    <message>
        <location filename="../src/preferences/MenuImportPanel.cpp" line="+25"/>
        <location line="+2"/>
        <source>Import</source>
        <translation>Importer</translation>
    </message>
    <message>
        <location line="-1"/>
        <source>Choose the menus to bring along: Gnome-Pie’s pies.conf or Kando’s menus.json.</source>
        <translation>Choisissez les menus à reprendre : le pies.conf de Gnome-Pie ou le menus.json de Kando.</translation>
    </message>
    <message>
        <location line="+9"/>
        <location line="+6"/>
        <source>Nothing was imported</source>
        <translation>Rien n’a été importé</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Menus imported</source>
        <translation>Menus importés</translation>
    </message>
</context>
<context>
    <name>MenuPath</name>
    <message>
        <location filename="../src/import/MenuPath.cpp" line="+13"/>
        <source>“%1”: %2</source>
        <translation>« %1 » : %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>“%1” in “%2”: %3</source>
        <translation>« %1 » dans « %2 » : %3</translation>
    </message>
</context>
<context>
    <name>PortalGlobalShortcuts</name>
    <message>
        <location filename="../src/platform/linux/PortalGlobalShortcuts.cpp" line="+203"/>
        <source>Show the Orvex ring</source>
        <translation>Afficher l’anneau d’Orvex</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <location filename="../src/browser/LocalDirectorySource.cpp" line="+54"/>
        <source>You do not have permission to see this folder&apos;s contents.</source>
        <translation>Vous n’avez pas l’autorisation de voir le contenu de ce dossier.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>This folder no longer exists.</source>
        <translation>Ce dossier n’existe plus.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>This is not a folder.</source>
        <translation>Ce n’est pas un dossier.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The folder could not be read: %1</source>
        <translation>Le dossier n’a pas pu être lu : %1</translation>
    </message>
    <message>
        <location filename="../src/editors/DroppedImage.cpp" line="+28"/>
        <source>The image is too large. Choose an image under %1 MB.</source>
        <translation>L’image est trop grande. Choisissez une image de moins de %1 Mo.</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+45"/>
        <source>This is not a PNG, JPEG, SVG or TIFF image.</source>
        <translation>Ce n’est pas une image PNG, JPEG, SVG ou TIFF.</translation>
    </message>
    <message>
        <location line="-39"/>
        <source>The image could not be read.</source>
        <translation>L’image n’a pas pu être lue.</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Nothing was dropped.</source>
        <translation>Rien n’a été déposé.</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Only image files can be dropped here.</source>
        <translation>Seuls des fichiers image peuvent être déposés ici.</translation>
    </message>
    <message>
        <location filename="../src/foundation/LinkAddress.cpp" line="+15"/>
        <source>Addresses that run code or carry data cannot be saved as links.</source>
        <translation>Les adresses qui exécutent du code ou contiennent des données ne peuvent pas être enregistrées comme liens.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Enter a full address, such as https://example.org.</source>
        <translation>Saisissez une adresse complète, par exemple https://example.org.</translation>
    </message>
    <message>
        <location filename="../src/app/PlatformServices.cpp" line="+103"/>
        <source>Orvex Toolkit did nothing</source>
        <translation>Orvex Toolkit n’a rien fait</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../src/items/AppMenuItem.cpp" line="+32"/>
        <source>The application cannot be found.</source>
        <translation>L’application est introuvable.</translation>
    </message>
    <message>
        <location filename="../src/items/FileMenuItem.cpp" line="+43"/>
        <source>The file cannot be found.</source>
        <translation>Le fichier est introuvable.</translation>
    </message>
    <message>
        <location line="+12"/>
        <location filename="../src/platform/linux/LinuxWorkspace.cpp" line="+43"/>
        <source>The file is not there any more.</source>
        <translation>Le fichier n’est plus là.</translation>
    </message>
    <message>
        <location filename="../src/items/OpenFailure.cpp" line="+10"/>
        <source>“%1” could not be opened</source>
        <translation>« %1 » n’a pas pu être ouvert</translation>
    </message>
    <message>
        <location filename="../src/platform/linux/LinuxWorkspace.cpp" line="+7"/>
        <source>No application is set to open files of this type (%1).</source>
        <translation>Aucune application n’est définie pour ouvrir les fichiers de ce type (%1).</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>No application is set to open this file.</source>
        <translation>Aucune application n’est définie pour ouvrir ce fichier.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>No web browser is set on this computer.</source>
        <translation>Aucun navigateur web n’est défini sur cet ordinateur.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No application is set to open “%1:” addresses.</source>
        <translation>Aucune application n’est définie pour ouvrir les adresses « %1: ».</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>It could not be opened: %1</source>
        <translation>Impossible de l’ouvrir : %1</translation>
    </message>
    <message>
        <location filename="../src/items/RunningApplicationQueries.cpp" line="+29"/>
        <source>“%1” was not quit</source>
        <translation>« %1 » n’a pas été quitté</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>It is no longer running.</source>
        <translation>Il ne tourne plus.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Orvex Toolkit, which quits applications, cannot be reached.</source>
        <translation>Orvex Toolkit, qui quitte les applications, est injoignable.</translation>
    </message>
</context>
<context>
    <name>RingContextMenus</name>
    <message>
        <location filename="../src/controllers/RingContextMenus.cpp" line="+55"/>
        <source>Item Menu</source>
        <translation>Menu de l’élément</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Open With</source>
        <translation>Ouvrir avec</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Open With...</source>
        <translation>Ouvrir avec...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Edit</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Rename</source>
        <translation>Renommer</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Ungroup Collection</source>
        <translation>Dissocier la collection</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Quit Application</source>
        <translation>Quitter l’application</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Remove from Orvex</source>
        <translation>Retirer d’Orvex</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Keep in Orvex</source>
        <translation>Garder dans Orvex</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Ring Menu</source>
        <translation>Menu de l’anneau</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>New Collection</source>
        <translation>Nouvelle collection</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>New Script</source>
        <translation>Nouveau script</translation>
    </message>
</context>
<context>
    <name>RingItem</name>
    <message>
        <location filename="../src/ring/RingItemAccessible.cpp" line="+23"/>
        <source>running</source>
        <translation>en cours</translation>
    </message>
</context>
<context>
    <name>RingView</name>
    <message>
        <location filename="../src/ring/RingViewAccessible.cpp" line="+60"/>
        <source>Ring</source>
        <translation>Anneau</translation>
    </message>
</context>
<context>
    <name>SettingsWindowController</name>
    <message>
        <location filename="../src/preferences/SettingsWindowController.ui" line="+5"/>
        <source>Orvex Settings</source>
        <translation>Réglages d’Orvex</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Shortcut:</source>
        <translation>Raccourci :</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Shortcut</source>
        <translation>Raccourci</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Gesture:</source>
        <translation>Geste :</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Keyboard shortcut only</source>
        <translation>Raccourci clavier seulement</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Three fingers resting</source>
        <translation>Trois doigts posés</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Three fingers spreading</source>
        <translation>Trois doigts écartés</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Four fingers spreading</source>
        <translation>Quatre doigts écartés</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Four fingers resting</source>
        <translation>Quatre doigts posés</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Circle clockwise with the pointer</source>
        <translation>Tracer un cercle dans le sens horaire avec le pointeur</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Middle mouse button</source>
        <translation>Bouton central de la souris</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Back mouse button</source>
        <translation>Bouton « Précédent » de la souris</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Forward mouse button</source>
        <translation>Bouton « Suivant » de la souris</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>?</source>
        <translation>?</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Show how the gesture works</source>
        <translation>Montrer comment fonctionne le geste</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Ring size:</source>
        <translation>Taille de l’anneau :</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Small</source>
        <translation>Petite</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Medium</source>
        <translation>Moyenne</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Large</source>
        <translation>Grande</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Extra large</source>
        <translation>Très grande</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Position:</source>
        <translation>Position :</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Around the pointer</source>
        <translation>Autour du pointeur</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Centre of the screen</source>
        <translation>Centre de l’écran</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Titles:</source>
        <translation>Titres :</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Hovered item only</source>
        <translation>Seulement l’élément survolé</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>All items</source>
        <translation>Tous les éléments</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Running apps:</source>
        <translation>Applications en cours :</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Hidden</source>
        <translation>Masquées</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Shown in grey</source>
        <translation>Affichées en gris</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Shown in colour</source>
        <translation>Affichées en couleur</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Swift mode:</source>
        <translation>Mode rapide :</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Off</source>
        <translation>Désactivé</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Enabled</source>
        <translation>Activé</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Running Apps Only</source>
        <translation>Applications en cours seulement</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>i</source>
        <translation>i</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>About swift mode</source>
        <translation>À propos du mode rapide</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Tint:</source>
        <translation>Teinte :</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Tint</source>
        <translation>Teinte</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Choose the tint of the ring</source>
        <translation>Choisir la teinte de l’anneau</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Magnify items under the pointer</source>
        <translation>Agrandir les éléments sous le pointeur</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Show the file manager on the ring</source>
        <translation>Afficher le gestionnaire de fichiers sur l’anneau</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Start Orvex at login</source>
        <translation>Lancer Orvex à l’ouverture de session</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>&amp;Blacklist…</source>
        <translation>&amp;Liste d’exclusion…</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Import…</source>
        <translation>&amp;Importer…</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Web Site</source>
        <translation>Site &amp;web</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>&amp;Quit Orvex</source>
        <translation>&amp;Quitter Orvex</translation>
    </message>
    <message>
        <location filename="../src/preferences/SettingsWindowController.cpp" line="+263"/>
        <source>Orvex starts at login from a build folder (%1): the login entry stops working when that build is cleaned, moved or deleted.</source>
        <translation>Orvex démarre à l’ouverture de session depuis un dossier de compilation (%1) : l’entrée de démarrage cessera de fonctionner si cette compilation est nettoyée, déplacée ou supprimée.</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>%1 (unavailable here)</source>
        <translation>%1 (indisponible ici)</translation>
    </message>
    <message>
        <location line="+91"/>
        <source>Swift Mode</source>
        <translation>Mode rapide</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Enabled: Every item in Orvex is opened as soon as you move your mouse cursor over it. 

Running Apps Only: When you move your mouse cursor over a running application it is opened immediately. All other items work by clicking.

Note: To add items to Orvex via Drag &amp; Drop, please make sure Swift Mode is turned off.</source>
        <translation>Activé : chaque élément d’Orvex s’ouvre dès que vous passez le pointeur de la souris dessus. 

Applications en cours seulement : une application en cours s’ouvre dès que vous passez le pointeur de la souris dessus. Les autres éléments s’ouvrent d’un clic.

Remarque : pour ajouter des éléments à Orvex par glisser-déposer, veillez à désactiver le mode rapide.</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>The web site could not be opened.</source>
        <translation>Le site web n’a pas pu être ouvert.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>No web browser opened %1. Make sure that a default web browser is set in your desktop&apos;s settings.</source>
        <translation>Aucun navigateur web n’a ouvert %1. Vérifiez qu’un navigateur web par défaut est défini dans les réglages de votre bureau.</translation>
    </message>
</context>
<context>
    <name>ShellScriptEditorViewController</name>
    <message>
        <location filename="../src/editors/ShellScriptEditorViewController.ui" line="+21"/>
        <source>Drop an image here to use it for the script</source>
        <translation>Déposez une image ici pour l’utiliser pour le script</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Script</source>
        <translation>Script</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Discard</source>
        <translation>Abandonner</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
</context>
<context>
    <name>ShellScriptMenuItem</name>
    <message>
        <location filename="../src/items/ShellScriptMenuItem.cpp" line="+22"/>
        <source># This script runs when you click its item in the ring.</source>
        <translation># Ce script s’exécute quand vous cliquez sur son élément dans l’anneau.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source># Right click the item and choose Edit to put your own commands here;</source>
        <translation># Cliquez sur l’élément avec le bouton droit et choisissez « Modifier » pour mettre ici vos propres commandes ;</translation>
    </message>
    <message>
        <location line="+2"/>
        <source># a first line such as #!/usr/bin/env python3 picks another interpreter.</source>
        <translation># une première ligne comme #!/usr/bin/env python3 choisit un autre interpréteur.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source># Shows a desktop notification:</source>
        <translation># Affiche une notification de bureau :</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Right click a script item and choose Edit to add your own script.</source>
        <translation>Cliquez sur un élément de script avec le bouton droit et choisissez « Modifier » pour y mettre votre propre script.</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>Script - %1</source>
        <translation>Script – %1</translation>
    </message>
</context>
<context>
    <name>ShortcutRecorderView</name>
    <message>
        <location filename="../src/preferences/ShortcutRecorderView.cpp" line="+177"/>
        <source>Use Old Shortcut</source>
        <translation>Garder l’ancien raccourci</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Type New Shortcut</source>
        <translation>Tapez le nouveau raccourci</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Type Shortcut</source>
        <translation>Tapez le raccourci</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Record Shortcut</source>
        <translation>Enregistrer un raccourci</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Delete shortcut</source>
        <translation>Supprimer le raccourci</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Another program has taken this shortcut.
Click to record new shortcut</source>
        <translation>Un autre programme utilise ce raccourci.
Cliquez pour enregistrer un nouveau raccourci</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Click to record new shortcut</source>
        <translation>Cliquez pour enregistrer un nouveau raccourci</translation>
    </message>
    <message>
        <location line="+235"/>
        <source>The key combination %1 cannot be used</source>
        <translation>La combinaison de touches %1 ne peut pas être utilisée</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>This key cannot be used in a shortcut.</source>
        <translation>Cette touche ne peut pas servir dans un raccourci.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Your keyboard layout gives the key no name that Orvex can grab. Choose another key.</source>
        <translation>Votre disposition de clavier ne donne à cette touche aucun nom qu’Orvex puisse intercepter. Choisissez une autre touche.</translation>
    </message>
</context>
<context>
    <name>ShortcutValidator</name>
    <message>
        <location filename="../src/preferences/ShortcutValidator.cpp" line="+57"/>
        <source>This combination cannot be used because it is already used by a system-wide keyboard shortcut.
If you really want to use this key combination, most shortcuts can be changed in your desktop&apos;s keyboard settings.</source>
        <translation>Cette combinaison ne peut pas être utilisée, car elle sert déjà de raccourci clavier pour tout le système.
Si vous tenez à cette combinaison de touches, la plupart des raccourcis peuvent être modifiés dans les réglages du clavier de votre bureau.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>This shortcut cannot be used because it is already used by the menu item ‘%1’.</source>
        <translation>Ce raccourci ne peut pas être utilisé, car il sert déjà à l’élément de menu « %1 ».</translation>
    </message>
</context>
<context>
    <name>StatusItem</name>
    <message>
        <location filename="../src/app/StatusItem.cpp" line="+25"/>
        <source>Settings…</source>
        <translation>Réglages…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Quit Orvex</source>
        <translation>Quitter Orvex</translation>
    </message>
</context>
<context>
    <name>TriggerAvailability</name>
    <message>
        <location filename="../src/settings/TriggerAvailability.cpp" line="+73"/>
        <source>To show the ring over every window, add this line to sway&apos;s configuration (~/.config/sway/config) and reload it: bindsym Mod4+space exec orvex --show-ring</source>
        <translation>Pour afficher l’anneau au-dessus de toutes les fenêtres, ajoutez cette ligne à la configuration de sway (~/.config/sway/config) et rechargez-la : bindsym Mod4+space exec orvex --show-ring</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>To show the ring over every window, add this line to hyprland.conf: bind = SUPER, space, exec, orvex --show-ring</source>
        <translation>Pour afficher l’anneau au-dessus de toutes les fenêtres, ajoutez cette ligne à hyprland.conf : bind = SUPER, space, exec, orvex --show-ring</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>To show the ring over every window, add a custom shortcut with the command “orvex --show-ring” in Settings → Keyboard → Keyboard Shortcuts → Custom Shortcuts.</source>
        <translation>Pour afficher l’anneau au-dessus de toutes les fenêtres, ajoutez un raccourci personnalisé avec la commande « orvex --show-ring » dans Paramètres → Clavier → Raccourcis clavier → Raccourcis personnalisés.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>To show the ring over every window, add the command “orvex --show-ring” in System Settings → Shortcuts → Add New → Command or Script.</source>
        <translation>Pour afficher l’anneau au-dessus de toutes les fenêtres, ajoutez la commande « orvex --show-ring » dans Configuration du système → Raccourcis → Ajouter nouveau → Commande ou script.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>To show the ring over every window, bind the command “orvex --show-ring” to a key in the desktop&apos;s keyboard settings.</source>
        <translation>Pour afficher l’anneau au-dessus de toutes les fenêtres, associez la commande « orvex --show-ring » à une touche dans les réglages du clavier du bureau.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>This trigger cannot work in a Wayland session: it needs the pointer over every window, and Orvex sees the pointer only over X11 windows.</source>
        <translation>Ce déclencheur ne peut pas fonctionner dans une session Wayland : il a besoin du pointeur au-dessus de toutes les fenêtres, et Orvex ne voit le pointeur qu’au-dessus des fenêtres X11.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Touchpad gestures cannot work yet: only members of the “input” group may read the touchpad. Add yourself to it (sudo usermod -aG input $USER) and log in again.</source>
        <translation>Les gestes du pavé tactile ne fonctionnent pas encore : seuls les membres du groupe « input » peuvent lire le pavé tactile. Ajoutez-vous à ce groupe (sudo usermod -aG input $USER) et reconnectez-vous.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Touchpad gestures cannot work here: no touchpad was found.</source>
        <translation>Les gestes du pavé tactile ne fonctionnent pas ici : aucun pavé tactile n’a été trouvé.</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>The desktop is binding the shortcut; it may ask you to confirm it.</source>
        <translation>Le bureau enregistre le raccourci ; il vous demandera peut-être de le confirmer.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>The shortcut works meanwhile.</source>
        <translation>Le raccourci fonctionne en attendant.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Nothing shows the ring yet: record a shortcut.</source>
        <translation>Rien n’affiche encore l’anneau : enregistrez un raccourci.</translation>
    </message>
</context>
</TS>
