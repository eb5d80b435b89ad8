// Every sentence of the owner set-up, the lock screen and the locks, in one place.
export const MESSAGES_ACCES = {
  identifiantProprietaireObligatoire: "L'identifiant Propriétaire est obligatoire.",
  pinInstallationInvalide: 'Le code PIN doit comporter exactement 6 chiffres.',
  confirmationPinDifferente: 'La confirmation du code PIN ne correspond pas : saisissez deux fois le même code.',
  identifiantVide: 'Sélectionnez ou saisissez votre identifiant.',
  pinConnexionInvalide: 'Saisissez votre code PIN personnel à 6 chiffres.',
  identifiantIntrouvable: 'Identifiant introuvable sur cet appareil.',
  compteRevoque: 'Ce compte a été révoqué par le Propriétaire.',
  pinIncorrect: 'Code PIN incorrect. Veuillez réessayer.',
  creationProprietaireImpossible: (erreur: string) => `Création du compte Propriétaire impossible : ${erreur}`,
} as const;

/** Reasons shown on the lock screen. */
export const RAISONS_VERROUILLAGE = {
  demarrage: 'Saisissez votre code PIN à 6 chiffres pour accéder à vos données locales.',
  manuel: 'Session verrouillée manuellement.',
  inactivite: "Verrouillage automatique après 15 minutes d'inactivité.",
  arrierePlan: 'Verrouillage automatique après 15 minutes en arrière-plan.',
} as const;

/** Shown under the lock screen's heading when no reason is given. */
export const SOUS_TITRE_VERROUILLAGE = 'Session verrouillée — Déverrouillage local par PIN';

/** Labels and statuses of the lock screen. */
export const TEXTES_VERROUILLAGE = {
  compte: 'Compte *',
  pin: 'Code PIN (6 chiffres) *',
  verification: 'Vérification sécurisée…',
  aucunChiffre: 'Saisissez vos 6 chiffres',
  chiffresSaisis: (n: number) => `${n} / 6 chiffres saisis`,
  pinComplet: 'PIN complet — prêt à déverrouiller',
  bouton: "Déverrouiller l'application",
  boutonOccupe: 'Vérification...',
} as const;
