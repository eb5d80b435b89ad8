// Every sentence of the team screen and its actions.

export const MESSAGES_EQUIPE = {
  formulaireIncomplet:
    "Saisissez le nom complet, l'identifiant, un mot de passe initial (6 caractères min.) et un PIN initial à 6 chiffres.",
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
