// One PBKDF2 hash off the page's thread, for a page without Web Crypto.
import { servirDemandes } from '../client-travailleur';
import { traiterDemande } from './empreinte-travail';

servirDemandes(traiterDemande);
