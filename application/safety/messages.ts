// Every sentence the safety screens show: backups, synchronisation packages, conflicts, journal.

export const MESSAGES = {
  // Backups
  phraseTropCourteChiffrement: 'La phrase de sauvegarde doit contenir au moins 6 caractères.',
  phraseTropCourte: 'La phrase secrète doit contenir au moins 6 caractères.',
  confirmationPhraseDifferente:
    'La confirmation de la phrase secrète ne correspond pas : saisissez deux fois la même phrase.',
  sauvegardeCreee: 'Sauvegarde chiffrée AES-256-GCM créée. ',
  echecSauvegarde: 'Échec de la sauvegarde.',
  sauvegardeInvalide: 'Phrase secrète incorrecte ou fichier de sauvegarde invalide.',
  sauvegardeRestauree: (tables: number, lignes: number) =>
    `Sauvegarde restaurée : ${tables} module(s), ${lignes} fiche(s).`,

  // Synchronisation packages
  paquetExporte: (suppressions: number) =>
    `Paquet de synchronisation exporté (incluant ${suppressions} suppression(s)). `,
  paquetInvalide: 'Fichier de synchronisation invalide.',
  exportPaquetImpossible: (raison: string) => `Export du paquet de synchronisation impossible : ${raison}`,
  resolutionImpossible: (raison: string) => `Résolution du conflit impossible : ${raison}`,
  synchronisation: (ajoutes: number, remplaces: number, supprimes: number, conflits: number) =>
    `Synchronisation : ${ajoutes} ajouté(s), ${remplaces} mis à jour, ${supprimes} supprimé(s), ${conflits} conflit(s) à arbitrer.`,
  conflitResolu: (id: string, choix: 'local' | 'distant') =>
    `Conflit résolu sur ${id.slice(0, 10)} (${choix === 'local' ? 'version locale conservée' : 'version distante appliquée'}).`,

  // Journal
  chaineIntacte: (total: number) => `Chaîne SHA-256 intacte (${total} entrées).`,
  anomalie: (index: number) => `Anomalie détectée à l'index ${index}.`,
} as const;

/** Texts of the backup dialog and buttons. */
export const TEXTES_SAUVEGARDE = {
  boutonExporter: 'Exporter sauvegarde AES-256-GCM',
  boutonRestaurer: 'Restaurer sauvegarde',
  etiquetteDialogue: 'Sauvegarde chiffrée AES-256-GCM',
  titreExport: 'Exporter une sauvegarde chiffrée',
  titreRestauration: 'Restaurer une sauvegarde chiffrée',
  note: 'Chiffrement local AES-256-GCM (PBKDF2 600 000 itérations). Conservez soigneusement cette phrase secrète.',
  libellePhrase: 'Phrase secrète *',
  libelleConfirmationPhrase: 'Confirmer la phrase secrète *',
  indicationPhrase: '6 caractères minimum',
  annuler: 'Annuler',
  confirmerExport: 'Chiffrer et enregistrer',
  confirmerRestauration: 'Déchiffrer et restaurer',
  occupeExport: 'Chiffrement en cours…',
  occupeRestauration: 'Déchiffrement en cours…',
} as const;

/** Texts of the confirmation shown between decryption and the replacement of the tables. */
export const TEXTES_RESTAURATION = {
  titre: 'Confirmer la restauration',
  explication:
    'Les données des modules inclus dans la sauvegarde seront remplacées par celles du fichier. Cette opération est irréversible.',
  date: (date: string) => `Sauvegarde du ${date}`,
  dateInconnue: 'date inconnue',
  colonnes: ['Module', 'Dans la sauvegarde', "Aujourd'hui (sera perdu)"],
  nonInclus: 'Non inclus',
  conserve: (n: number) => `${n} (conservé)`,
  parametres: "Les paramètres de l'organisation seront aussi remplacés.",
  annuler: 'Annuler',
  remplacer: 'Remplacer toutes les données',
  remplacementEnCours: 'Remplacement en cours…',
} as const;

/** Texts of the progress bar shown while an export reads or a restore writes the records. */
export const TEXTES_PROGRESSION = {
  lecture: 'Lecture des fiches',
  ecriture: 'Écriture des fiches',
  pourcent: (libelle: string, pourcent: number) => `${libelle} : ${pourcent} %`,
} as const;

export const TEXTES_PAQUET = {
  boutonExporter: 'Exporter paquet sync (.json)',
  boutonImporter: 'Importer paquet sync (.json)',
} as const;

export const TEXTES_CONFLIT = {
  etiquette: 'Résolution de conflit de synchronisation',
  titre: (restants: number) => `Conflit de synchronisation (${restants} restant${restants > 1 ? 's' : ''})`,
  badgeWifi: 'Conflit Wi-Fi (HTTP 409)',
  badgePaquet: 'Conflit paquet local (.json)',
  explication:
    "Cette fiche a été modifiée en parallèle sur deux appareils. Comparez les champs ci-dessous et choisissez la version à conserver : aucune donnée n'est écrasée silencieusement.",
  colonneChamp: 'Champ',
  colonneLocale: (version: number) => `Ma version locale (v${version})`,
  colonneDistante: (version: number) => `Version distante / Maître (v${version})`,
  colonneLocaleSupprimee: 'Ma version locale (supprimée)',
  colonneDistanteSupprimee: 'Version distante / Maître (supprimée)',
  auteurDistant: (utilisateur: string, appareil: string) =>
    `Version distante envoyée par ${utilisateur} depuis « ${appareil} »`,
  supprimeeLocale: 'Fiche supprimée sur cet appareil',
  supprimeeDistante: "Fiche supprimée sur l'autre appareil",
  reporter: 'Reporter',
  prendreDistant: 'Prendre la version distante',
  garderLocal: 'Garder ma version locale',
} as const;

export const TEXTES_JOURNAL = {
  titreCarte: "Journal d'audit chaîné (SHA-256)",
  boutonVerifier: "Vérifier l'intégrité SHA-256",
  verificationEnCours: 'Vérification en cours…',
  colonnes: ['Horodatage UTC', 'Utilisateur', 'Action', 'Cible', 'Empreinte'],
} as const;
