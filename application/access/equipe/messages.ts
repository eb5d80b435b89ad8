// Every sentence of the team screen and its actions.

export const MESSAGES_EQUIPE = {
  formulaireIncomplet:
    "Saisissez le nom complet, l'identifiant, un mot de passe initial (6 caractères min.) et un PIN initial à 6 chiffres.",
  confirmationMotDePasseDifferente:
    'La confirmation du mot de passe ne correspond pas : saisissez deux fois le même mot de passe.',
  confirmationPinDifferente: 'La confirmation du PIN ne correspond pas : saisissez deux fois le même code.',
  identifiantExistant: 'Cet identifiant existe déjà sur cet appareil.',
  collaborateurCree: (code: string) =>
    `Collaborateur créé (premier accès protégé). Invitation ${code} valable 15 minutes prête.`,
  nouvelleInvitation: (nomComplet: string, code: string) =>
    `Nouvelle invitation 15 minutes générée pour ${nomComplet} : code ${code}.`,
  compteReactive: (identifiant: string) => `Compte ${identifiant} réactivé.`,
  compteRevoque: (identifiant: string) => `Accès de ${identifiant} révoqué immédiatement.`,
  proprietaireIntouchable: 'Le compte du Propriétaire ne peut être ni révoqué ni invité.',
  compteInactifNonInvitable: "Réactivez ce compte avant de l'inviter.",
  compteIntrouvable: 'Compte introuvable sur cet appareil.',
  codeVerificationInvalide: "Saisissez le code d'invitation à 6 chiffres.",
  codeVerificationIntrouvable: "Aucun code d'invitation correspondant trouvé sur cet appareil maître.",
  invitationValidee: (code: string, nomComplet: string, identifiant: string) =>
    `Invitation ${code} vérifiée et validée pour ${nomComplet} (${identifiant}). Ce collaborateur peut se connecter.`,
  invitationAnnulee: 'Cette invitation a été annulée.',
  invitationUtilisee: 'Cette invitation a déjà été utilisée.',
  invitationExpiree: 'Cette invitation de 15 minutes a expiré. Demandez-en une nouvelle au propriétaire.',
  codeIncorrect: "Code d'invitation incorrect.",
  appareilRevoque: (identifiant: string, appareil: string) =>
    `Appareil « ${identifiant} (${appareil}) » déconnecté et révoqué immédiatement.`,
  lienCopie: "Lien d'invitation exact copié dans le presse-papiers.",
  messageCopie: "Message d'invitation copié dans le presse-papiers.",
} as const;

/** Badges and labels of the accounts table. */
export const LIBELLES_EQUIPE = {
  maitre: 'Maître',
  inviter: 'Inviter (15 min)',
  revoquer: 'Révoquer',
  reactiver: 'Réactiver',
  premierAccesProprietaire: '—',
  aPersonnaliser: 'À personnaliser',
  personnalise: 'Personnalisé',
  actif: 'Actif',
  revoque: 'Révoqué',
  nomWifiDefaut: 'Wi-Fi Équipe',
  reseauWifiGenerique: "le réseau Wi-Fi de l'équipe",
} as const;

/** Every text of the team screen "Équipe & Wi-Fi". */
export const TEXTES_ECRAN_EQUIPE = {
  titrePartage: 'Partage Wi-Fi local multi-appareils',
  textePartage:
    'Transformez cet appareil maître en serveur Wi-Fi local (zéro cloud). Vos collaborateurs se connectent via leur navigateur ou QR Code sur le même réseau Wi-Fi.',
  serveurActif: (urlBase: string) => `Actif · ${urlBase}`,
  serveurArrete: 'Serveur Wi-Fi arrêté',
  arreterPartage: 'Arrêter le partage Wi-Fi',
  activerPartage: 'Activer le partage Wi-Fi local',
  reseauPublicTitre: 'Réseau « Public » : les téléphones ne peuvent pas entrer',
  reseauPublic:
    "Windows a classé le réseau de cet ordinateur comme « Public » : son pare-feu refuse alors les téléphones, tablettes et autres ordinateurs de l'équipe. Pour les laisser entrer, ouvrez Paramètres Windows › Réseau et Internet › votre connexion (Wi-Fi ou Ethernet) › Type de profil réseau, puis choisissez « Privé ». Ne le faites que sur le réseau de votre atelier.",
  appareilsConnectes: (n: number) => `Appareils secondaires connectés (${n})`,
  aucunAppareil:
    "Aucun collaborateur connecté pour le moment. Créez un collaborateur ci-dessous et partagez-lui son QR Code ou son lien d'invitation (15 min).",
  colonnesSessions: ['Collaborateur', 'Rôle', 'Appareil', 'Dernière activité', 'Action'],
  revoquerAppareil: 'Révoquer cet appareil',
  fermerMessage: 'Fermer',
  titreCreation: 'Créer un collaborateur & générer son invitation (15 min)',
  champNom: 'Nom complet *',
  champIdentifiant: 'Identifiant *',
  champMotDePasse: 'Mot de passe *',
  placeholderMotDePasse: '6 caractères min.',
  champConfirmationMotDePasse: 'Confirmer le mot de passe *',
  champPin: 'PIN (6 chiffres) *',
  champConfirmationPin: 'Confirmer le PIN *',
  champRole: 'Rôle',
  champWhatsapp: 'N° WhatsApp',
  champWifi: 'Nom Wi-Fi',
  boutonCreer: 'Créer collaborateur & invitation 15 min',
  codeGenere: (code: string) => `Code d'invitation 15 minutes : ${code}`,
  lienExact: (lien: string) => `Lien exact : ${lien}`,
  copierLien: 'Copier le lien',
  copierInvitation: "Copier l'invitation",
  envoyerWhatsapp: 'Envoyer sur WhatsApp',
  legendeQr: 'Scanner pour rejoindre',
  altQr: (code: string) => `QR Code invitation ${code}`,
  titreVerification: "Vérifier un code d'invitation (15 minutes)",
  placeholderCode: 'Code à 6 chiffres',
  boutonValider: "Valider l'invitation",
  colonnesComptes: ['Identifiant', 'Nom', 'Rôle', 'Premier accès', 'Statut', 'Actions'],
} as const;
