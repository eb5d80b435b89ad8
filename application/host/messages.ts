// What the host's commands, or the browser standing in for them, tell the user.
export const MESSAGES_HOTE = {
  fichierTelecharge: (nom: string) => `Fichier « ${nom} » téléchargé.`,
  echecTelechargement: (texte: string) => `Échec du téléchargement : ${texte}`,
  fichierEnregistre: (chemin: string) => `Fichier enregistré dans : ${chemin}`,
  echecEnregistrement: (texte: string) => `Échec d'enregistrement Windows : ${texte}`,
  fichierAPartager: (chemin: string) => `Fichier prêt à partager : ${chemin}`,
  whatsappOuvert: "WhatsApp s'est ouvert avec votre message : appuyez sur Envoyer dans WhatsApp.",
  reponseInattendue: (commande: string) => `Réponse inattendue de l'hôte à ${commande}`,
  reponseIllisible: "Réponse de l'hôte illisible : un texte JSON est attendu",
} as const;
