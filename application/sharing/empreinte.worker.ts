// One PBKDF2 hash off the page's thread, for a page without Web Crypto.
import { traiterDemande, type DemandeEmpreinte } from './empreinte-travail';

globalThis.addEventListener('message', (evenement: Event) => {
  const demande = (evenement as MessageEvent<DemandeEmpreinte>).data;
  globalThis.postMessage(traiterDemande(demande));
});
