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
  return `${type === 'delete' ? 'Suppression refusée' : 'Enregistrement refusé'} (${table}) : ${erreur}`;
}

/** The join screen of a secondary device. */
export const MESSAGES_REJOINDRE = {
  titreInvite: "Rejoindre l'équipe",
  titreConnexion: 'Connexion collaborateur',
  sousTitreDefaut: "Réseau Wi-Fi local de l'équipe",
  ongletInvite: "Code d'invitation (15 min)",
  ongletDirect: 'Connexion directe',
  texteCode:
    "Saisissez le code d'invitation à 6 chiffres (valable 15 minutes) communiqué par le Propriétaire de l'appareil maître.",
  champCode: "Code d'invitation à 6 chiffres *",
  boutonCode: "Valider le code d'invitation",
  boutonCodeOccupe: 'Vérification en cours...',
  codeInvalide: "Saisissez le code d'invitation à 6 chiffres fourni par le Propriétaire.",
  codeRefuse: "Code d'invitation refusé par l'appareil maître.",
  invitationValideePremier: (nom: string) =>
    `Invitation validée pour ${nom}. Connectez-vous et personnalisez immédiatement votre mot de passe et votre PIN.`,
  invitationValidee: (nom: string) => `Invitation validée pour ${nom}. Saisissez vos identifiants.`,
  maitreInjoignable: "Impossible de joindre l'appareil maître sur le réseau Wi-Fi local.",
  collaborateur: (nom: string) => `Collaborateur : ${nom}`,
  champIdentifiant: 'Identifiant collaborateur *',
  champMdpInitial: 'Mot de passe initial (remis par le Propriétaire) *',
  champMdp: 'Mot de passe personnel *',
  champPinInitial: 'Code PIN initial à 6 chiffres *',
  champPin: 'Code PIN personnel à 6 chiffres *',
  blocPremierAcces: 'Premier accès — Personnalisation obligatoire',
  champNouveauMdp: 'Nouveau mot de passe personnel (6+ car.) *',
  champConfirmationMdp: 'Confirmer le nouveau mot de passe *',
  champNouveauPin: 'Nouveau PIN (6 chiffres) *',
  champConfirmationPin: 'Confirmer le nouveau PIN *',
  boutonConnexionOccupe: 'Authentification sécurisée...',
  boutonPremierAcces: "Enregistrer mes accès et ouvrir l'application",
  boutonConnexion: "Se connecter à l'équipe",
  identifiantVide: 'Saisissez votre identifiant collaborateur.',
  pinInvalide: 'Saisissez votre code PIN à 6 chiffres.',
  compteIntrouvable: "Compte collaborateur introuvable sur l'appareil maître.",
  premierAccesDetecte:
    'Premier accès détecté : définissez votre nouveau mot de passe personnel et votre nouveau PIN à 6 chiffres ci-dessous.',
  mdpVide: 'Saisissez votre mot de passe.',
  nouveauMdpCourt: 'Votre nouveau mot de passe personnel doit contenir au moins 6 caractères.',
  confirmationMdp: 'La confirmation du nouveau mot de passe ne correspond pas.',
  mdpIdentique: 'Choisissez un mot de passe différent du mot de passe initial.',
  nouveauPinInvalide: 'Votre nouveau PIN personnel doit comporter exactement 6 chiffres.',
  confirmationPin: 'La confirmation du nouveau PIN ne correspond pas.',
  pinIdentique: 'Choisissez un PIN personnel différent du PIN initial.',
  connexionRefusee: "Connexion refusée par l'appareil maître.",
  erreurCommunication: "Erreur de communication avec l'appareil maître sur le Wi-Fi local.",
} as const;

/** The banner of a secondary device. */
export const LIBELLES_BANNIERE = {
  enLigne: 'Connecté au Wi-Fi équipe',
  horsLigne: 'Hors ligne (brouillons locaux actifs)',
  enAttente: (n: number) => `· ${n} opération(s) en attente`,
  synchroniser: 'Synchroniser',
  deconnexion: 'Déconnexion',
  refusTitre: "Opérations refusées par l'appareil maître",
  refusOk: 'Compris',
  conflitsReportes: (n: number) => `${n} conflit(s) en attente de votre choix`,
  arbitrer: 'Arbitrer',
} as const;
