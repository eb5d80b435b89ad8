// Every sentence of sharing, on the principal and on a secondary device.

export const MESSAGES_PARTAGE = {
  // Answers read from the server
  sessionExpireeOuRevoquee: 'Session expirée ou révoquée par le Propriétaire.',
  reseauInaccessible: 'Réseau Wi-Fi temporairement inaccessible.',
  sessionRevoqueeOuExpiree: 'Session révoquée ou expirée.',
  actionRefuseeRole: 'Action refusée pour votre rôle.',
  conflitVersion: 'Conflit de version.',
  horsLigneEnAttente: 'Hors ligne : opération mise en attente de synchronisation.',
  // Secondary device
  sessionNonActive: 'Session Wi-Fi non active.',
  sessionRevoqueeParProprietaire: 'Session révoquée ou expirée par le Propriétaire.',
  sessionRevoqueeRafraichissement: 'Votre session a été révoquée ou a expiré.',
  horsLigneBrouillon: 'Hors ligne : opération mise en brouillon local et sera synchronisée au retour du Wi-Fi.',
  conflitDetecte: 'Conflit de version détecté (HTTP 409) : choisissez la version à conserver.',
  actionRefuseeMaitre: "Action refusée par l'appareil maître.",
  deconnecte: "Vous avez été déconnecté de l'équipe.",
  inactiviteExpiree: "Session Wi-Fi expirée après 5 minutes d'inactivité.",
  inactiviteFermee: "Session Wi-Fi fermée après 5 minutes d'inactivité.",
  choixLocalHorsLigne:
    "Hors ligne : votre version n'a pas pu être envoyée. Le conflit reste en attente de votre choix.",
  // Principal device
  partageArrete: 'Partage Wi-Fi local arrêté. Aucun appareil secondaire ne peut plus se connecter.',
  partageActif: (urlBase: string) =>
    `Partage Wi-Fi local actif sur ${urlBase}. Vos collaborateurs peuvent scanner le QR Code ou ouvrir le lien d'invitation.`,
  basculeImpossible: (erreur: string) => `Impossible de basculer le serveur Wi-Fi local : ${erreur}`,
  // Clipboard
  copieImpossible: 'Copie impossible sur cet appareil : le texte est sélectionné, copiez-le vous-même.',
} as const;

/** What a refused operation from the offline queue reads as in the banner. */
export function texteRefus(type: string, table: string, erreur: string): string {
  return `${type === 'delete' ? 'Suppression' : 'Enregistrement'} refusé (${table}) : ${erreur}`;
}
