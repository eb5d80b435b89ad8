// The record engine's sentences: what the module screen's message line, the form's fields and
// the date input show. Screens and rules take their texts from here.

/** Field checks (dates and required or negative values). */
export const MESSAGES_CHAMPS = {
  formatDate: 'Format attendu : JJ/MM/AAAA (ex. 20/11/2026).',
  mois: 'Le mois doit être compris entre 01 et 12.',
  annee: "L'année doit être comprise entre 1900 et 2100.",
  jour: 'Le jour doit être compris entre 01 et 31.',
  dateObligatoire: 'La date est obligatoire (format JJ/MM/AAAA).',
  obligatoire: (libelle: string) => `Le champ « ${libelle} » est obligatoire.`,
  negatif: (libelle: string) => `Le champ « ${libelle} » ne peut pas être négatif.`,
  /** Date errors in the quick-create dialog name their field. */
  dateDuChamp: (libelle: string, message: string) => `${libelle} : ${message}`,
} as const;

/** Opening and saving the record form. */
export const MESSAGES_FORMULAIRE = {
  creationRefusee: "Rôle Lecteur : la création d'enregistrements n'est pas autorisée.",
  modificationRefusee: "Rôle Lecteur : la modification n'est pas autorisée.",
  enregistrementRefuse: 'Rôle Lecteur : enregistrement refusé (lecture seule).',
  nonApplique: 'Enregistrement non appliqué.',
  modifie: 'Modifications enregistrées.',
  cree: 'Enregistrement créé avec succès.',
} as const;

export const MESSAGES_CREATION_RAPIDE = {
  roleRefuse: 'Rôle Lecteur : création refusée.',
  refusee: 'Création rapide refusée.',
  creee: (objetCentral: string, libelle: string) => `${objetCentral} « ${libelle} » créé et sélectionné.`,
} as const;

/** The writer's outcomes on a secondary device, when the answer brings no message of its own. */
export const MESSAGES_ECRIVAIN_DISTANT = {
  conflit: 'Conflit détecté : choisissez la version dans la fenêtre de résolution.',
  horsLigne: 'Hors ligne : fiche enregistrée en brouillon et mise en attente de synchronisation.',
  refus: "Enregistrement refusé par l'appareil maître.",
  refusSuppression: "Suppression refusée par l'appareil maître.",
} as const;

/** The principal's own form, when a phone changed the record while it was open. */
export const MESSAGES_ECRIVAIN_LOCAL = {
  conflit:
    'Cette fiche a été modifiée sur un autre appareil pendant votre saisie : choisissez la version à conserver dans la fenêtre de résolution.',
  /** Shown in the open form, before any save. */
  modifieeAilleurs: (utilisateur: string, appareil: string) =>
    `Cette fiche vient d'être modifiée par ${utilisateur} sur « ${appareil} ». Votre saisie est gardée ; à l'enregistrement, vous choisirez la version à conserver.`,
  ficheOuverteSupprimee: 'La fiche affichée a été supprimée sur un autre appareil.',
  supprimeeAilleurs: (utilisateur: string, appareil: string) =>
    `Cette fiche vient d'être supprimée par ${utilisateur} sur « ${appareil} ». Votre saisie est gardée ; à l'enregistrement, vous choisirez la version à conserver.`,
} as const;

/** A local store write that failed (the store's own sentence follows). */
export const MESSAGES_STOCKAGE = {
  enregistrementImpossible: (detail: string) => `Enregistrement impossible : ${detail}`,
  suppressionImpossible: (detail: string) => `Suppression impossible : ${detail}`,
} as const;

export const MESSAGES_SUPPRESSION = {
  roleRefuse: "Votre rôle ne permet pas la suppression d'enregistrements.",
  supprimes: (nombre: number) => `${nombre} élément(s) supprimé(s) définitivement.`,
  /** Some records went before one was refused: both are told. */
  partielle: (supprimes: number, restants: number, refus: string) =>
    `${supprimes} élément(s) supprimé(s) définitivement. ${restants} élément(s) non supprimé(s) : ${refus}`,
} as const;

export const MESSAGE_WHATSAPP_OUVERT = 'WhatsApp ouvert avec le récapitulatif de la fiche.';
