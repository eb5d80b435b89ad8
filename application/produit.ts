// Product identity and the maker's addresses, fixed at build time.
// The host reads the same file when it is built, so both sides agree.
import produit from './produit.json';

export const NOM_PRODUIT: string = produit.nom;
export const VERSION_PRODUIT: string = produit.version;
export const IDENTIFIANT_APPLICATION: string = produit.identifiant;
/** The maker's web host, bare and with its usual web prefix. */
export const HOTE_WEB: string = produit.hoteWeb;
export const HOTE_WEB_USUEL: string = produit.hoteWebUsuel;
/** The maker's WhatsApp number, digits only: shown where the user is addressing the maker (help, about, certificate). */
export const WHATSAPP_SUPPORT: string = produit.whatsappSupport;
/** The sharing server's first port; a start tries the next ones when it is busy. */
export const PORT_PARTAGE: number = produit.portPartage;
