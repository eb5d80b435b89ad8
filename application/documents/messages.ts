// What documents, prints and CSV files tell the user.
import { LIBELLE_ORIENTATION, MOT_ORIENTATION, type Orientation } from './geometrie';

export const MESSAGES_DOCUMENTS = {
  erreurPdf: (texte: string) => `Erreur export PDF : ${texte}`,
  pdfTermine: (o: Orientation) => `Export PDF terminé (${LIBELLE_ORIENTATION[o]}).`,
  echecPdf: "Échec de l'export PDF.",
  viergeGeneree: (o: Orientation) => `Fiche vierge PDF générée (${LIBELLE_ORIENTATION[o]}).`,
  echecVierge: 'Échec fiche vierge.',
  enteteAligner: 'Cliquer pour aligner cette colonne',
  enteteTrierOuAligner: 'Cliquer pour trier (double-clic pour aligner)',
  avecOrientation: (message: string, o: Orientation) => `${message} (${LIBELLE_ORIENTATION[o]})`,

  impressionEnvoyee: "Aperçu d'impression A4 envoyé vers l'imprimante.",
  fenetreImpression: "Fenêtre d'impression ouverte.",
  impressionPrete: (o: Orientation) => `Impression prête (${LIBELLE_ORIENTATION[o]}).`,
  impressionImpossible: 'Impression impossible.',
  erreurImpression: (texte: string) => `Erreur impression : ${texte}`,

  preparationPartage: 'Préparation du partage PDF…',
  pretAPartager: (chemin: string) => `Fichier prêt à partager : ${chemin}`,
  partageImpossible: 'Partage PDF impossible.',
  whatsappFiche: 'WhatsApp ouvert avec le récapitulatif de la fiche.',

  ouvertureImpression: (o: Orientation) => `Ouverture de la boîte d'impression A4 ${MOT_ORIENTATION[o]}…`,
  enregistrementPdf: (o: Orientation) => `Enregistrement du PDF A4 ${MOT_ORIENTATION[o]}…`,

  csvExporte: (n: number, message: string) => `${n} ligne(s) CSV exportée(s). ${message}`,
  csvLecteur: 'Rôle Lecteur : import CSV refusé.',
  csvVide: 'Le fichier CSV ne contient aucune donnée à importer.',
  csvImporte: (n: number) => `${n} ligne(s) importée(s) depuis le fichier CSV.`,
  csvIllisible: "Impossible de lire ce fichier CSV. Vérifiez l'encodage UTF-8 et les colonnes.",
} as const;
