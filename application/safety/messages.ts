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

/** Texts of the automatic backups: the settings section, the dashboard line. */
export const TEXTES_SAUVEGARDE_AUTO = {
  titre: 'Sauvegarde automatique',
  caseActiver: 'Sauvegarde automatique',
  explication:
    'Chaque jour, au premier démarrage, une sauvegarde chiffrée est écrite dans Documents/KORVEX Siphonix/Sauvegardes quand des données ont changé. Sont gardées : les 7 dernières journalières, 4 hebdomadaires et 12 mensuelles.',
  explicationPhrase:
    'Choisissez la phrase secrète qui ouvrira ces sauvegardes. Elle n’est jamais enregistrée : sans elle, elles ne pourront pas être restaurées.',
  activer: 'Activer la sauvegarde automatique',
  activationEnCours: 'Préparation de la clé…',
  activee: 'Sauvegarde automatique activée.',
  desactivee: 'Sauvegarde automatique désactivée : les sauvegardes déjà écrites restent dans le dossier.',
  titreListe: 'Sauvegardes gardées',
  colonnes: ['Date', 'Taille', 'Fiches', 'Restauration'],
  aucune: 'Aucune sauvegarde automatique pour l’instant.',
  restaurer: 'Restaurer',
  restaurerNom: (date: string) => `Restaurer la sauvegarde du ${date}`,
  listeIllisible: (raison: string) => `Liste des sauvegardes illisible : ${raison}`,
  lectureImpossible: (raison: string) => `Lecture de la sauvegarde impossible : ${raison}`,
  cleIllisible: (raison: string) => `Clé des sauvegardes automatiques illisible : ${raison}`,
  derniere: (date: string, fiches: number) => `Dernière sauvegarde automatique : ${date} (${fiches} fiche(s)).`,
  echec: (date: string, raison: string) => `Échec de la sauvegarde automatique du ${date} : ${raison}.`,
  quoiFairePlein:
    'Le disque est plein : libérez de la place (anciens fichiers, corbeille), puis rouvrez l’application pour relancer la sauvegarde.',
  quoiFaireDossier:
    'Le dossier Documents/KORVEX Siphonix/Sauvegardes est absent ou refuse l’écriture : vérifiez qu’il existe et qu’il n’est pas en lecture seule, puis rouvrez l’application pour relancer la sauvegarde.',
  date: (d: Date) =>
    `${d.toLocaleDateString('fr-FR', { day: '2-digit', month: '2-digit', year: 'numeric' })} à ${d.toLocaleTimeString('fr-FR', { hour: '2-digit', minute: '2-digit' })}`,
  taille: (octets: number) =>
    octets < 1024 * 1024
      ? `${Math.max(1, Math.round(octets / 1024))} Ko`
      : `${(octets / (1024 * 1024)).toFixed(1).replace('.', ',')} Mo`,
} as const;

/** Whether the web engine may evict the stored data. */
export const TEXTES_STOCKAGE = {
  accorde: 'Stockage persistant accordé : le moteur web ne peut pas effacer vos données pour faire de la place.',
  refuse:
    'Stockage persistant non accordé : le moteur web pourrait effacer vos données si le disque manque de place. Gardez des sauvegardes à jour.',
  inconnu: 'Stockage persistant : ce moteur web ne dit pas si vos données sont protégées de l’effacement.',
} as const;
