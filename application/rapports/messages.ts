// The reports' texts: titles, headings, period choices, actions and the reminder message.
export const MESSAGES_RAPPORTS = {
  titreEcran: 'Rapports',
  menu: 'Rapports',
  periode: 'Période',
  periodes: { mois: 'Ce mois-ci', douzeMois: '12 derniers mois', annee: 'Année' },
  exporterPdf: 'Exporter PDF',
  imprimer: 'Imprimer',
  chargement: 'Calcul des rapports…',
  aucuneLigne: 'Rien à signaler pour le moment.',
  sansNom: '(sans nom)',
  total: 'Total',
  relancer: 'Relancer',
  relancerClient: (client: string) => `Relancer ${client} sur WhatsApp`,
  ouvrirListe: (libelle: string, valeur: string) => `${libelle} : ${valeur}, voir les fiches`,
  graphique: (titre: string) => `Graphique : ${titre} (le tableau qui suit donne les mêmes chiffres)`,
  titreReleve: (periode: string) => `Relevé des rapports — ${periode}`,
  nomFichier: (jour: string) => `Releve-rapports-${jour.replace(/\//g, '-')}`,
  periodeReleve: (libelle: string) => `Période : ${libelle}`,
  lectureImpossible: 'Les fiches ne peuvent pas être lues pour les rapports.',
  pdfEchec: "Le relevé PDF n'a pas pu être créé.",
  relance: (client: string, montant: string, organisation: string) =>
    `Bonjour ${client},\n\nSauf erreur de notre part, un solde de ${montant} reste à régler pour vos travaux. ` +
    `Nous vous remercions par avance de bien vouloir nous contacter pour convenir du règlement.\n\n` +
    `Cordialement,\n${organisation}`,
} as const;
