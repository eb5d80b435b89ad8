// Every text the training course, the help and the about screen show to users.
import { MARQUE } from '../engine/definitions';

export const SEUIL_REUSSITE = 14;
export const NOMBRE_QUESTIONS = 5;

export const TEXTES_FORMATION = {
  titreEcran: (produit: string) => `Formation officielle — ${produit}`,
  ligneProgression: (apprenant: string, reussis: number, total: number) =>
    `Apprenant : ${apprenant} · Progression : ${reussis} module(s) réussi(s) sur ${total} (seuil de réussite : ${SEUIL_REUSSITE}/20).`,
  fermer: 'Fermer',
  exercice: (objetCentral: string, fichesFormation: number, note: string) =>
    `Exercice guidé sur « ${objetCentral} » · Fiches d'entraînement créées : ${fichesFormation} · Note : ${note}`,
  aEvaluer: 'À évaluer',
  badgeACommencer: 'À commencer',
  badgeReussi: 'Réussi',
  badgeAReprendre: 'À reprendre',
  sEntrainer: "S'entraîner en mode formation",
  evaluer: "Passer l'évaluation (/20)",
  certificat: 'Certificat officiel',
  diplomeTitre: `Diplôme officiel ${MARQUE} de fin de formation acquis`,
  diplomeTexte: (modules: number) => `Tous les ${modules} modules ont atteint le seuil de ${SEUIL_REUSSITE}/20.`,
  diplomeBouton: `Ouvrir le diplôme officiel ${MARQUE}`,
  banniereMode: 'Mode formation — Données fictives isolées',
  quitterMode: 'Revenir au mode opérationnel',
} as const;

/** The store refused to read or write the training results. */
export const messageLectureImpossible = (raison: string) => `Lecture des résultats de formation impossible : ${raison}`;
export const messageEnregistrementImpossible = (raison: string) =>
  `Enregistrement du résultat de formation impossible : ${raison}`;

export const TEXTES_QUIZ = {
  titre: (module: string) => `Évaluation vérifiée — ${module} (notée sur 20)`,
  legende: (numero: number, question: string) => `Question ${numero}/${NOMBRE_QUESTIONS} — ${question}`,
  annuler: 'Annuler',
  soumettre: 'Corriger et noter (/20)',
  incomplet: `Répondez à l'ensemble des ${NOMBRE_QUESTIONS} questions avant de valider votre évaluation.`,
  reussite: (module: string, note: number, bonnes: number) =>
    `Évaluation réussie pour « ${module} » : ${note}/20 (${bonnes}/${NOMBRE_QUESTIONS} bonnes réponses). Certificat officiel débloqué !`,
  echec: (note: number, bonnes: number) =>
    `Note obtenue : ${note}/20 (${bonnes}/${NOMBRE_QUESTIONS}). Le seuil requis est de ${SEUIL_REUSSITE}/20 — relisez le guide et réessayez.`,
} as const;

/** The five questions of a module; the module's own facts are filled in by the course. */
export const TEXTES_QUESTIONS = {
  q1: (module: string) => `Quel objet métier principal gère le module « ${module} » ?`,
  q1Options: ['Un compte cloud distant', "Un réglage d'imprimante système"],
  q2: (module: string) => `Lequel de ces champs appartient au formulaire du module « ${module} » ?`,
  q2Options: ['Clé API distante', 'Mot de passe serveur'],
  q2Defaut: 'Référence',
  q3: "Quel document officiel ce module permet-il d'éditer ?",
  q3Options: ['Aucun document', 'Une page web externe'],
  q3Defaut: (module: string) => `Document ${module} A4`,
  q4: 'Où sont enregistrées vos données saisies en mode formation ?',
  q4Options: [
    "Dans un espace d'entraînement isolé qui ne modifie jamais les données réelles",
    "Elles remplacent définitivement les données réelles de l'entreprise",
    'Sur un serveur externe sur Internet',
  ],
  q5: "Comment utiliser l'application sur le terrain en cas de coupure ou de saisie papier ?",
  q5Options: [
    'Attendre une connexion Internet obligatoire',
    "Imprimer une Fiche vierge depuis la liste puis reporter sans doublon dans l'application",
    'Supprimer la base locale avant chaque saisie',
  ],
} as const;

export const TEXTES_TITRE = {
  etiquetteDialogue: `Titre officiel ${MARQUE}`,
  titreCertificat: `Certificat de réussite ${MARQUE}`,
  titreDiplome: `Diplôme officiel ${MARQUE}`,
  fermer: 'Fermer',
  telecharger: 'Télécharger en PDF officiel',
  genere: 'Titre PDF généré.',
  echecConstruction: (raison: string) => `Construction du titre PDF impossible : ${raison}`,
  intituleCertificat: 'CERTIFICAT OFFICIEL DE RÉUSSITE DE MODULE',
  intituleDiplome: `DIPLÔME OFFICIEL ${MARQUE} DE FIN DE FORMATION`,
  decerneA: 'Décerné à',
  reference: (reference: string) => `Réf. : ${reference}`,
  reussite: (date: string) => `Réussite : ${date}`,
  delivre: (date: string) => `Délivré le : ${date}`,
  whatsapp: (numero: string) => `WhatsApp officiel : ${numero}`,
  declarationPdfCertificat: (apprenant: string, module: string, produit: string, note: number) =>
    `${MARQUE} certifie que ${apprenant} a réussi avec succès le module « ${module} » de la formation officielle à l'utilisation de ${produit}, avec la note vérifiée de ${note}/20 (seuil requis : ${SEUIL_REUSSITE}/20).`,
  declarationPdfDiplome: (apprenant: string, produit: string, version: string) =>
    `${MARQUE} certifie que ${apprenant} a complété et réussi avec succès l'ensemble des 5 modules de la formation officielle à l'utilisation de l'application métier ${produit} (v${version}).`,
  declarationEcranCertificat: (apprenant: string, module: string, produit: string, note: number) =>
    `${MARQUE} certifie que ${apprenant} a réussi le module « ${module} » de ${produit} avec la note vérifiée de ${note}/20.`,
  declarationEcranDiplome: (apprenant: string, produit: string) =>
    `${MARQUE} certifie que ${apprenant} a réussi l'intégralité des 5 modules de formation à l'utilisation de ${produit}.`,
  libelleApplication: 'Application métier',
  valeurApplication: (produit: string, version: string) => `${produit} (v${version})`,
  libelleModule: 'Module validé',
  valeurModule: (module: string, note: number) => `${module} — Note ${note}/20`,
  libelleParcours: 'Parcours validé',
  valeurParcours: 'Intégralité des 5 modules métier',
  libelleDates: 'Date de réussite / Date de délivrance',
  valeurDates: (reussite: string, delivrance: string) => `${reussite} / ${delivrance}`,
  faitA: (date: string) => `Fait à Brazzaville, le ${date}`,
  pour: `POUR ${MARQUE}`,
  leManager: 'Le Manager',
  piedGauche: (slogan: string, numero: string) => `${MARQUE} — ${slogan} · ${numero}`,
  piedDroit: (reference: string) => `Réf. ${reference} · Page 1 / 1`,
  fichierCertificat: (reference: string) => `Certificat-${MARQUE}-${reference}.pdf`,
  fichierDiplome: (reference: string) => `Diplome-${MARQUE}-${reference}.pdf`,
  altLogo: `Logo officiel ${MARQUE}`,
  altSignature: `Signature officielle du Manager ${MARQUE}`,
  altCachet: `Cachet circulaire officiel ${MARQUE}`,
} as const;

export const TEXTES_AIDE = {
  titre: (produit: string) => `Aide interactive hors ligne — ${produit}`,
  sousTitre: (numero: string) => `Guide pas-à-pas disponible sans Internet · Assistance WhatsApp : ${numero}`,
  ouvrirFormation: 'Ouvrir la Formation',
  sujets: "Sujets de l'aide",
  sujetDemarrage: 'Prise en main',
  carteHorsLigneTitre: 'Travail 100 % hors ligne et données locales',
  carteHorsLigneTexte:
    "Toutes vos données sont enregistrées directement sur votre appareil. Aucune connexion Internet n'est requise pour saisir, rechercher, filtrer, imprimer ou exporter vos documents PDF et CSV.",
  carteSauvegardesTitre: 'Sauvegardes chiffrées et sécurité',
  parametres: 'Paramètres',
  carteSauvegardesAvant: 'Dans ',
  carteSauvegardesApres:
    ', exportez régulièrement une sauvegarde chiffrée AES-256-GCM protégée par votre phrase secrète. Verrouillez votre session en un clic avec le bouton cadenas dans la barre supérieure.',
  titreModule: (nom: string) => `Module : ${nom}`,
  objetGere: 'Objet géré : ',
  documentAssocie: ' · Document associé : ',
  documentDefaut: 'Document A4',
  etape1Avant: 'Touchez le bouton carré ',
  etape1Gras: '« + »',
  etape1Apres: ' en haut à droite de la liste pour ouvrir le formulaire de création.',
  etape2Avant: 'Renseignez les champs obligatoires :',
  etape3Avant: 'Cliquez sur ',
  etape3Ouvrir: 'Ouvrir',
  etape3Milieu:
    " sur n'importe quelle ligne pour consulter la fiche complète, modifier, partager sur WhatsApp, afficher l'",
  etape3Apercu: 'Aperçu A4',
  etape3Imprimer: 'Imprimer',
  etape3Pdf: 'Exporter en PDF',
  etape4Avant: 'Utilisez ',
  etape4Vierge: 'Fiche vierge',
  etape4Milieu: ' pour imprimer un relevé papier à remplir sur le terrain puis reporter sans doublon, ou ',
  etape4Csv: 'CSV',
  etape4Apres: ' pour exporter / importer vos tableaux.',
  ouvrirModule: (nom: string) => `Ouvrir ${nom}`,
} as const;

export const TEXTES_APROPOS = {
  titre: (produit: string) => `À propos — ${produit}`,
  versionPublique: (version: string) => `Version publique ${version}`,
  altIcone: (produit: string) => `Logo HDR ${produit}`,
  libelleVersion: 'Version publique :',
  libelleAssistance: `Assistance officielle ${MARQUE} (WhatsApp) :`,
  libellePortail: 'Portail officiel :',
  editeurOfficiel: 'Éditeur officiel',
} as const;
